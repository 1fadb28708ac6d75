#!/usr/bin/env python3
"""Reference draws for RandomTest: MT19937-64 (the published algorithm) plus
the game's bounded-integer and float rules, written independently of the C++."""

MASK = (1 << 64) - 1


class MT64:
    def __init__(self, seed):
        self.mt = [0] * 312
        self.mt[0] = seed & MASK
        for i in range(1, 312):
            prev = self.mt[i - 1]
            self.mt[i] = (6364136223846793005 * (prev ^ (prev >> 62)) + i) & MASK
        self.i = 312

    def next(self):
        if self.i >= 312:
            for k in range(312):
                x = (self.mt[k] & 0xFFFFFFFF80000000) | (self.mt[(k + 1) % 312] & 0x7FFFFFFF)
                xa = x >> 1
                if x & 1:
                    xa ^= 0xB5026F5AA96619E9
                self.mt[k] = self.mt[(k + 156) % 312] ^ xa
            self.i = 0
        y = self.mt[self.i]
        self.i += 1
        y ^= (y >> 29) & 0x5555555555555555
        y ^= (y << 17) & 0x71D67FFFEDA60000
        y ^= (y << 37) & 0xFFF7EEE000000000
        y ^= y >> 43
        return y & MASK


rejections = 0


def bounded(g, span):
    """Uniform over [0, span): top 32 bits of a draw, rejecting the biased low products."""
    global rejections
    while True:
        m = (g.next() >> 32) * span
        if (m & 0xFFFFFFFF) >= (1 << 32) % span:
            return m >> 32
        rejections += 1


def int_draw(g, a, b):
    return a if b <= a else a + bounded(g, b - a)


def float_steps(g):
    """The step index k over [0, 2^24]; the float is a + (b - a) * k / 2^24."""
    return bounded(g, (1 << 24) + 1)


if __name__ == "__main__":
    g = MT64(12345)
    print("Int(0, 10) x8:", [int_draw(g, 0, 10) for _ in range(8)])
    print("Int(-100, 100) x4:", [int_draw(g, -100, 100) for _ in range(4)])
    print("Int(INT32_MIN, INT32_MAX) x3:", [int_draw(g, -2**31, 2**31 - 1) for _ in range(3)])
    print("Float(0, 1) step index x4:", [float_steps(g) for _ in range(4)])
    # A span of 3 * 2^30 rejects a quarter of the draws, so these cross the rejection path.
    before = rejections
    print("Int(INT32_MIN, 2^30) x8:", [int_draw(g, -2**31, 2**30) for _ in range(8)])
    print("rejections in the last row:", rejections - before)
    g = MT64(1)
    print("default seed, first raw 64-bit output:", g.next())
