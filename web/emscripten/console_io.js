// Standard input and output of a program built for the browser and Node.js.
//
// The C library reads and writes through the two WASI calls below. Under Node.js they read
// and write the process's own descriptors directly, byte for byte, and a read blocks the
// process as it would a native program. In a browser the page's console supplies the bytes:
// a read that finds none yet suspends the program (Asyncify) until the console delivers a
// line or the end of input, and a write suspends it while the page is too far behind in
// showing the output, while the page stays responsive. The worker that runs the program
// (run-emscripten-worker.js) gives these calls its run channel as Module.demoWrite(fd, bytes)
// -> bytes taken, demoMustWait(), demoWhenDrained() and demoRead(size) -> promise of bytes.
mergeInto(LibraryManager.library, {
    $demoIo: {
        nodeFs: null,
        fs: function () {
            if (!demoIo.nodeFs) demoIo.nodeFs = require('fs');
            return demoIo.nodeFs;
        },
        // Retries a call that finds a non-blocking descriptor not ready.
        retry: function (call) {
            for (;;) {
                try {
                    return call();
                } catch (e) {
                    if (e.code !== 'EAGAIN') throw e;
                    Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 10);
                }
            }
        },
        // The buffers of an iovec array, in order.
        buffers: function (iov, iovcnt) {
            var list = [];
            for (var i = 0; i < iovcnt; i++) {
                var ptr = HEAPU32[(iov + i * 8) >> 2];
                var len = HEAPU32[(iov + i * 8 + 4) >> 2];
                list.push(HEAPU8.subarray(ptr, ptr + len));
            }
            return list;
        },
        // Spreads `bytes` over the buffers in order; one read fills them as readv would.
        scatter: function (bytes, list) {
            var at = 0;
            for (var i = 0; i < list.length && at < bytes.length; i++) {
                var part = bytes.subarray(at, at + list[i].length);
                list[i].set(part);
                at += part.length;
            }
            return at;
        },
    },

    fd_write__deps: ['$demoIo'],
    // The library's own fd_write flushes a buffer of its own at exit; this one keeps none (the
    // C library's exit flushes its buffers through it).
    fd_write__postset: '',
    fd_write: function (fd, iov, iovcnt, pnum) {
        if (fd !== 1 && fd !== 2) return 8; // EBADF: the programs touch no files
        var list = demoIo.buffers(iov, iovcnt);
        if (ENVIRONMENT_IS_NODE) {
            var fs = demoIo.fs();
            var written = 0;
            for (var i = 0; i < list.length; i++) {
                var bytes = list[i];
                for (var at = 0; at < bytes.length;) {
                    at += demoIo.retry(function () {
                        return fs.writeSync(fd, bytes, at, bytes.length - at);
                    });
                }
                written += bytes.length;
            }
            HEAPU32[pnum >> 2] = written;
            return 0;
        }
        // In a browser the page takes a part of the first buffer that holds any, and the C
        // library writes the rest next, as after a short write to a pipe. The write waits
        // while the page is too far behind in showing what it was given. The worker's run
        // channel (run-channel.js) copies the part, since the buffer is the program's memory.
        return Asyncify.handleSleep(function (wakeUp) {
            var count = 0;
            for (var i = 0; i < list.length && count === 0; i++) {
                if (list[i].length > 0) count = Module['demoWrite'](fd, list[i]);
            }
            HEAPU32[pnum >> 2] = count;
            if (Module['demoMustWait']()) {
                Module['demoWhenDrained']().then(function () {
                    wakeUp(0);
                });
            } else {
                wakeUp(0);
            }
        });
    },

    fd_read__deps: ['$demoIo'],
    fd_read: function (fd, iov, iovcnt, pnum) {
        if (fd !== 0) return 8; // EBADF
        var list = demoIo.buffers(iov, iovcnt);
        var total = 0;
        for (var i = 0; i < list.length; i++) total += list[i].length;
        if (ENVIRONMENT_IS_NODE) {
            // One read for all the buffers: a second one would wait for more input.
            var bytes = new Uint8Array(total);
            var got = demoIo.retry(function () {
                return demoIo.fs().readSync(0, bytes, 0, total, null);
            });
            HEAPU32[pnum >> 2] = demoIo.scatter(bytes.subarray(0, got), list);
            return 0;
        }
        return Asyncify.handleSleep(function (wakeUp) {
            Module['demoRead'](total).then(function (bytes) {
                // The program may have grown its memory meanwhile: find the buffers anew.
                HEAPU32[pnum >> 2] = demoIo.scatter(bytes, demoIo.buffers(iov, iovcnt));
                wakeUp(0);
            });
        });
    },
});
