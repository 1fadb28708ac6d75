// The page's time against native, function by function and library by library, over the frames of the same
// headless pilot run: a Chromium CPU profile of the page (bench/web/profile.mjs with GF_PROFILE_SAVE, a site
// linked with GF_WEB_PROFILING=ON) beside a perf profile of the native binary with call chains.
//   d=$(mktemp -d); taskset -c 8 perf record -F 10000 --call-graph dwarf,16384 -o native.perf \
//     build/germfall --headless --scene FPS --autoplay --seconds 600 --seed 3 --data-dir $d
//   perf script -i native.perf -F tid,time,ip,sym,dso > native.txt
//   GF_PROFILE_SAVE=page.cpuprofile taskset -c 8,9 node bench/web/profile.mjs 600
//   node bench/web/lineup.mjs page.cpuprofile native.txt [from] [rows]
// Only samples inside a frame count (the page's main loop, native Engine::RunFrame); `from` (0..1) leaves
// out that share of the frames' span at the start, e.g. 0.3 for the code V8 has already optimised. A
// function's inclusive time is robust to the two compilers inlining differently; self time is not.
import fs from 'node:fs';

const [pagePath, nativePath] = process.argv.slice(2, 4);
const from = Number(process.argv[4] || 0);
const rows = Number(process.argv[5] || 60);
if (!pagePath || !nativePath) {
  console.error('usage: node bench/web/lineup.mjs page.cpuprofile native.txt [from] [rows]');
  process.exit(2);
}

// "ns::f(args) const" -> "ns::f": the two sides spell argument types differently (std::__2 against std).
function baseName(s) {
  s = (s || '(anonymous)').replace(/\+0x[0-9a-f]+$/, '').replace(/\(anonymous namespace\)/g, '{anonymous}');
  let depth = 0, out = '';
  for (const ch of s) {
    if (ch === '<') ++depth;
    if (ch === '>') --depth;
    if (ch === '(' && depth === 0 && out && !out.endsWith('operator')) break;
    out += ch;
  }
  return out.replace(/^.* (?=[\w:~]+$)/, '').replace(/std::__2::/g, 'std::');
}

function libraryOf(name, dso) {
  if (dso) {
    if (/Bullet|LinearMath/.test(dso)) return 'Bullet';
    if (/^germfall/.test(dso)) return 'game';
    if (/sqlite/.test(dso)) return 'SQLite';
    if (/^lib(c|m)\.so|ld-linux|libstdc\+\+|libgcc/.test(dso)) return 'C and C++ libraries';
    if (/kernel/.test(dso)) return 'kernel';
    return 'other';
  }
  if (/^(gf|glm)::/.test(name)) return 'game';
  if (/^sqlite3|^unix[A-Z]|^pager|^wal[A-Z]|^vdbe/.test(name)) return 'SQLite';
  if (/(^|[\s<(*])bt[A-Z]|^gResolve|^InplaceSolverIsland|^(insert|remove|fetch)leaf/.test(name)) return 'Bullet';
  if (/^(std|__cxa|__cxxabiv1|operator (new|delete))|dynamic_cast|^(dl)?(malloc|free|realloc|calloc)$|^(mem|str)\w+$|^__\w+$|^[a-z]+f$|^(sin|cos|tan|exp|log|pow|sqrt|atan2|fmod)\w*$/.test(name)) return 'C and C++ libraries';
  if (/^(js-to-wasm|wasm-to-js)$/.test(name)) return 'calls between wasm and JavaScript';
  if (/^\(/.test(name)) return 'V8 (' + name + ')';
  return /::|\(/.test(name) ? 'other' : 'JavaScript glue';
}

// One sample: the leaf first, the frames above it after; weight in ms.
function* pageSamples() {
  const profile = JSON.parse(fs.readFileSync(pagePath, 'utf8'));
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const stacks = new Map();
  const stackOf = (id) => {
    if (!stacks.has(id)) {
      const s = [];
      for (let a = id; a !== undefined; a = parent.get(a)) s.push(baseName(byId.get(a).callFrame.functionName));
      stacks.set(id, s.includes('Browser_mainLoop_runner') ? s : null);
    }
    return stacks.get(id);
  };
  let t = profile.startTime;
  for (let i = 0; i < profile.samples.length; ++i) {
    t += profile.timeDeltas[i];
    const ms = (profile.timeDeltas[i + 1] ?? 0) / 1000;
    const stack = stackOf(profile.samples[i]);
    if (stack) yield { time: t / 1000, ms, stack, dsos: null };
  }
}

function* nativeSamples() {
  let time = 0, last = 0, stack = [], dsos = [];
  const samples = [];
  for (const line of fs.readFileSync(nativePath, 'utf8').split('\n')) {
    if (!line.trim()) {
      if (stack.length && stack.includes('gf::Engine::RunFrame')) samples.push({ time, stack, dsos });
      stack = [];
      dsos = [];
    } else if (line.startsWith('\t')) {
      const m = /^\s*[0-9a-f]+ (.*) \((.*)\)$/.exec(line);
      if (m) {
        stack.push(baseName(m[1]));
        dsos.push(m[2].split('/').pop());
      }
    } else {
      const m = /(\d+\.\d+):/.exec(line);
      if (m) time = Number(m[1]) * 1000;
    }
  }
  // Each sample stands for the time to the next one (perf's fixed rate, a pause between frames cut off).
  for (let i = 0; i < samples.length; ++i) {
    const next = samples[i + 1] ? samples[i + 1].time - samples[i].time : last;
    last = Math.min(next, 1);
    yield { ...samples[i], ms: last };
  }
}

function sum(samples) {
  const all = [...samples];
  const t0 = all[0].time + from * (all[all.length - 1].time - all[0].time);
  const inclusive = new Map(), self = new Map(), library = new Map();
  let total = 0;
  for (const s of all) {
    if (s.time < t0) continue;
    total += s.ms;
    const leaf = s.stack[0];
    self.set(leaf, (self.get(leaf) || 0) + s.ms);
    // A native leaf inlined into its caller belongs to the caller's library.
    let dso = null;
    if (s.dsos) dso = s.dsos.find((d) => d !== 'inlined' && d !== '[unknown]') || s.dsos[0];
    const lib = libraryOf(leaf, dso);
    library.set(lib, (library.get(lib) || 0) + s.ms);
    for (const f of new Set(s.stack)) inclusive.set(f, (inclusive.get(f) || 0) + s.ms);
  }
  return { total, inclusive, self, library };
}

const page = sum(pageSamples());
const native = sum(nativeSamples());
const f1 = (v) => (v || 0).toFixed(1).padStart(8);
const ratio = (p, n) => (p && n ? (p / n).toFixed(2) + 'x' : '-').padStart(8);
console.log(`frames: page ${page.total.toFixed(0)} ms, native ${native.total.toFixed(0)} ms, ` +
            `${(page.total / native.total).toFixed(2)}x` + (from ? ` (from ${from} of the span on)` : ''));
console.log('\n    page  native   ratio  library (self time)');
for (const lib of [...new Set([...page.library.keys(), ...native.library.keys()])]
       .sort((a, b) => (page.library.get(b) || 0) - (page.library.get(a) || 0)))
  console.log(`${f1(page.library.get(lib))}${f1(native.library.get(lib))}${ratio(page.library.get(lib), native.library.get(lib))}  ${lib}`);
console.log('\n    page  native   ratio  inclusive ms, functions both sides have, by the page\'s time');
const both = [...page.inclusive.keys()].filter((f) => native.inclusive.has(f) && !/^gf::RunGame|^main$/.test(f));
for (const f of both.sort((a, b) => page.inclusive.get(b) - page.inclusive.get(a)).slice(0, rows))
  console.log(`${f1(page.inclusive.get(f))}${f1(native.inclusive.get(f))}${ratio(page.inclusive.get(f), native.inclusive.get(f))}  ${f.slice(0, 120)}`);
console.log('\n    page  self ms, the page\'s functions native has no frame of (JavaScript, inlined natively)');
const pageOnly = [...page.self.keys()].filter((f) => !native.inclusive.has(f));
for (const f of pageOnly.sort((a, b) => page.self.get(b) - page.self.get(a)).slice(0, 20))
  console.log(`${f1(page.self.get(f))}  ${f.slice(0, 120)}`);
