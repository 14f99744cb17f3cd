// The WASI (preview1) calls that a program built by the in-page toolchain makes, and nothing
// more: standard input, output and error, the clock, random bytes, arguments, an empty
// environment and the exit. It runs unchanged in Node.js and in a browser, so that a program
// behaves the same in both; what differs (where bytes come from and go to, the clock, the random
// source) is given by the caller.

const SUCCESS = 0;
const EBADF = 8;
const ENOSYS = 52;
const ESPIPE = 70;

const FILETYPE_CHARACTER_DEVICE = 2;
// What a terminal allows: read, write, change its flags, poll. No seek or tell, which is how
// the C library tells a terminal from a file.
const RIGHTS_TERMINAL = (1n << 1n) | (1n << 6n) | (1n << 3n) | (1n << 27n);

// How a program ends by exit: proc_exit notes the code and returns, and the C library's _Exit,
// which never returns, traps at the `unreachable` after its call. A trap unwinds nothing. (An
// exception thrown from proc_exit would be caught by every `catch_all` on the way out, and the
// destructors of the functions still running, which exit never runs, would run.)
function exitCalls(ended) {
    return {
        proc_exit(code) {
            ended.code = code;
        },
    };
}

// The program's memory as the calls see it. It is known only once the program runs, and a view
// of it is made anew for each call, since the program may grow it in between.
function memoryAccess() {
    let memory = null;
    const view = () => new DataView(memory.buffer);
    const bytesAt = (ptr, len) => new Uint8Array(memory.buffer, ptr, len);

    // The buffers of an iovec array, in order.
    function buffers(iov, count) {
        const dv = view();
        const list = [];
        for (let i = 0; i < count; i++) {
            list.push(bytesAt(dv.getUint32(iov + i * 8, true), dv.getUint32(iov + i * 8 + 4, true)));
        }
        return list;
    }

    // Spreads the bytes read over the buffers in order, as readv would.
    function deliver(bytes, iov, count, nread) {
        let at = 0;
        for (const buffer of buffers(iov, count)) {
            if (at >= bytes.length) break;
            const part = bytes.subarray(at, at + buffer.length);
            buffer.set(part);
            at += part.length;
        }
        view().setUint32(nread, at, true);
        return SUCCESS;
    }

    return {
        view,
        bytesAt,
        buffers,
        deliver,
        use(exported) {
            memory = exported;
        },
    };
}

// The arguments, and an empty environment.
function argumentCalls({ view, bytesAt }, args) {
    const encoded = args.map((arg) => new TextEncoder().encode(arg + '\0'));
    return {
        args_sizes_get(argc, size) {
            const dv = view();
            dv.setUint32(argc, encoded.length, true);
            dv.setUint32(
                size,
                encoded.reduce((sum, arg) => sum + arg.length, 0),
                true,
            );
            return SUCCESS;
        },
        args_get(argv, buffer) {
            const dv = view();
            encoded.forEach((arg, i) => {
                dv.setUint32(argv + i * 4, buffer, true);
                bytesAt(buffer, arg.length).set(arg);
                buffer += arg.length;
            });
            return SUCCESS;
        },
        environ_sizes_get(count, size) {
            view().setUint32(count, 0, true);
            view().setUint32(size, 0, true);
            return SUCCESS;
        },
        environ_get() {
            return SUCCESS;
        },
    };
}

function timeCalls({ view, bytesAt }, clock, random) {
    return {
        clock_res_get(id, resolution) {
            view().setBigUint64(resolution, 1000n, true);
            return SUCCESS;
        },
        clock_time_get(id, precision, time) {
            view().setBigUint64(time, BigInt.asUintN(64, clock(id)), true);
            return SUCCESS;
        },
        random_get(buffer, length) {
            random(bytesAt(buffer, length));
            return SUCCESS;
        },
    };
}

// Descriptors 0 to 2 are terminals; there are no others.
function descriptorCalls({ view, bytesAt }) {
    return {
        fd_fdstat_get(fd, stat) {
            if (fd > 2) return EBADF;
            const dv = view();
            dv.setUint8(stat, FILETYPE_CHARACTER_DEVICE);
            dv.setUint16(stat + 2, 0, true);
            dv.setBigUint64(stat + 8, RIGHTS_TERMINAL, true);
            dv.setBigUint64(stat + 16, 0n, true);
            return SUCCESS;
        },
        fd_fdstat_set_flags(fd) {
            return fd > 2 ? EBADF : SUCCESS;
        },
        fd_filestat_get(fd, stat) {
            if (fd > 2) return EBADF;
            bytesAt(stat, 64).fill(0);
            view().setUint8(stat + 16, FILETYPE_CHARACTER_DEVICE);
            return SUCCESS;
        },
        // No preopened folders: the first answer of EBADF ends the C library's search for them.
        fd_prestat_get() {
            return EBADF;
        },
        fd_seek(fd) {
            return fd > 2 ? EBADF : ESPIPE;
        },
        fd_close(fd) {
            return fd > 2 ? EBADF : SUCCESS;
        },
    };
}

function streamCalls({ view, buffers, deliver }, read, write) {
    return {
        fd_write(fd, iov, count, nwritten) {
            if (fd !== 1 && fd !== 2) return EBADF;
            let total = 0;
            for (const buffer of buffers(iov, count)) {
                if (buffer.length > 0) write(fd, buffer);
                total += buffer.length;
            }
            view().setUint32(nwritten, total, true);
            return SUCCESS;
        },
        // One read for all the buffers: a second would wait for more input than the program asked.
        fd_read(fd, iov, count, nread) {
            if (fd !== 0) return EBADF;
            const total = buffers(iov, count).reduce((sum, buffer) => sum + buffer.length, 0);
            const got = read(total);
            if (typeof got.then === 'function') {
                // The program may grow its memory while it waits: the buffers are found anew after.
                return got.then((bytes) => deliver(bytes, iov, count, nread));
            }
            return deliver(got, iov, count, nread);
        },
        sched_yield() {
            return SUCCESS;
        },
    };
}

// options:
//   args    the program's arguments, argv[0] first (its name)
//   read    (length) => Uint8Array of at most `length` bytes from standard input, empty at its
//           end; or a promise of one, where fd_read is made a suspending import (JSPI)
//   write   (fd, bytes) => void, for descriptors 1 and 2; `bytes` is only valid during the call
//   clock   (id) => BigInt nanoseconds, for clock_time_get (id 0 realtime, 1 monotonic, ...)
//   random  (bytes) => void, fills a Uint8Array for random_get
export function createWasi({ args, read, write, clock, random }) {
    const memory = memoryAccess();
    const ended = { code: null }; // the exit code, once proc_exit has been called
    const calls = {
        ...exitCalls(ended),
        ...argumentCalls(memory, args),
        ...timeCalls(memory, clock, random),
        ...descriptorCalls(memory),
        ...streamCalls(memory, read, write),
    };
    // Every other call answers ENOSYS.
    const imports = new Proxy(calls, { get: (all, name) => all[name] ?? (() => ENOSYS) });

    return {
        imports: { wasi_snapshot_preview1: imports },
        // Runs the program's _start (given, or a promising wrapper of it for JSPI) to its end.
        // Resolves to how it ended:
        //   { exit: code }                        exit, or a return from main (code as a signed int)
        //   { trap: message, uncaught?, aborted? }  a trap (a fault, the stack exhausted, or with
        //                                         `aborted` abort()); an uncaught exception first
        //                                         reports itself and aborts (`uncaught`)
        // `wrap` makes an export callable as `start` is (WebAssembly.promising, for JSPI), so that
        // std::terminate, run for an uncaught exception, may write through a suspending import.
        async run(instance, start = instance.exports._start, wrap = (f) => f) {
            memory.use(instance.exports.memory);
            try {
                await start();
                return { exit: 0 };
            } catch (error) {
                if (ended.code !== null) return { exit: ended.code };
                return ending(instance, error, wrap, ended);
            }
        },
    };
}

// An exception that left the program: as libc++abi does when a throw finds no handler, the
// exception counts as caught and std::terminate runs, whose handler names it on standard error
// and aborts. The program exports what this needs (see toolchain.mjs).
async function ending(instance, error, wrap, ended) {
    const {
        __cpp_exception: tag,
        __cxa_begin_catch: beginCatch,
        _ZSt9terminatev: terminate,
    } = instance.exports;
    let uncaught = false;
    if (error instanceof WebAssembly.Exception && tag && error.is(tag) && beginCatch && terminate) {
        uncaught = true;
        try {
            beginCatch(error.getArg(tag, 0));
            await wrap(terminate)();
        } catch (after) {
            if (ended.code !== null) return { exit: ended.code };
            error = after;
        }
    }
    if (error instanceof WebAssembly.RuntimeError) {
        // wasi-libc's abort() is a trap too; the engine's stack names the function it came from.
        const aborted = /^\s*at (\S+\.)?abort \(/.test(String(error.stack).split('\n')[1] ?? '');
        return { trap: error.message, uncaught, aborted };
    }
    // The engine's own stack ran out before the program's (a deep recursion of small frames). Any
    // other RangeError is the page's own fault, not the program's, and is said as such.
    if (error instanceof RangeError && /call stack/i.test(error.message))
        return { trap: 'call stack exhausted', uncaught };
    if (error instanceof WebAssembly.Exception) return { trap: 'uncaught exception', uncaught };
    throw error;
}
