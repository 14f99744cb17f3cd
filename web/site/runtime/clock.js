// The clock and the random source of a program built in the page, in the page's worker and in the
// Node.js launcher (tools/run-wasi.mjs) alike. Compare gives its two runs a fixed clock and a
// seeded random source, so that the same program reads the same times and the same random
// numbers in both.

// The host's own clock (in nanoseconds, for WASI's clock_time_get: id 0 the time of day, any
// other the time since the page opened or the process started), or one that starts at the given
// moment (ms since 1970) and moves one millisecond a reading, whatever the clock, so that two
// runs that read it alike see the same times.
export function makeClock(fixed) {
    if (fixed === undefined) {
        return (id) => {
            const ms = id === 0 ? performance.timeOrigin + performance.now() : performance.now();
            return BigInt(Math.round(ms * 1e6));
        };
    }
    let readings = 0;
    return () => BigInt(fixed + readings++) * 1000000n;
}

const RANDOM_VALUES_LIMIT = 65536; // bytes that one crypto.getRandomValues fills, at most

// Fills a Uint8Array with random bytes from the host (crypto.getRandomValues), or from a
// sequence (xorshift32) that starts at `seed` and that two runs share.
export function makeRandom(seed) {
    if (seed === undefined) {
        return (bytes) => {
            for (let at = 0; at < bytes.length; at += RANDOM_VALUES_LIMIT)
                crypto.getRandomValues(bytes.subarray(at, at + RANDOM_VALUES_LIMIT));
        };
    }
    let x = seed >>> 0 || 1; // xorshift stays at 0 from 0
    return (bytes) => {
        for (let i = 0; i < bytes.length; i++) {
            x ^= x << 13;
            x >>>= 0;
            x ^= x >>> 17;
            x ^= x << 5;
            x >>>= 0;
            bytes[i] = x & 0xff;
        }
    };
}
