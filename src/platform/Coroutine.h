// The coroutine library types under one name. The web toolchain's standard library (libc++ 13) has them only
// in <experimental/coroutine>; the compiler accepts either.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace gf::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace gf::co
#else
#include <experimental/coroutine>
namespace gf::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace gf::co
#endif
