// Runs one program of the collection and reports how it ends, whatever the path: a return from
// main, exit at any depth, abort, a trap, an exception that leaves main, or a program that
// cannot be loaded. Its standard input arrives from the page as typed lines and end-of-input
// marks; its standard output and error go back to the page as bytes, and its writes wait while
// more than WINDOW bytes are not yet shown (as a pipe makes a writer wait).
'use strict';

const WINDOW = 64 * 1024; // bytes sent to the page and not yet acknowledged, at most
const CHUNK = 16 * 1024; // the most one write hands over; the C library writes the rest next

const input = []; // Uint8Array chunks, and null for an end of input, in the order typed
let pendingRead = null; // a read of the program that found no input yet
let unacknowledged = 0;
let drained = null; // resolves a write that waits for the page to catch up
let ended = false;

function report(message) {
    if (ended) return;
    ended = true;
    postMessage({ type: 'end', ...message });
}

// ---- Standard input ----------------------------------------------------------------------------

// What one read of the program gets: at most `size` bytes of one typed line, as from a
// terminal, or nothing at an end of input.
function take(size) {
    const chunk = input[0];
    if (chunk === null) {
        input.shift();
        return new Uint8Array(0);
    }
    if (chunk.length <= size) {
        input.shift();
        return chunk;
    }
    input[0] = chunk.subarray(size);
    return chunk.subarray(0, size);
}

function read(size) {
    if (input.length > 0) return Promise.resolve(take(size));
    return new Promise((resolve) => {
        pendingRead = { size, resolve };
        postMessage({ type: 'reading' });
    });
}

// ---- Standard output and error -----------------------------------------------------------------

// Hands the page the start of `bytes`, and says how many bytes that was.
function write(fd, bytes) {
    const part = bytes.slice(0, CHUNK);
    const count = part.length; // before the transfer empties `part`
    unacknowledged += count;
    postMessage({ type: 'output', fd, bytes: part }, [part.buffer]);
    return count;
}

const mustWait = () => unacknowledged > WINDOW;
const whenDrained = () => new Promise((resolve) => (drained = resolve));

function acknowledge(count) {
    unacknowledged -= count;
    if (drained && !mustWait()) {
        const resume = drained;
        drained = null;
        resume();
    }
}

// The runtime's own messages are not the program's output: an abort's reason reaches the page
// with the end of the run, and the rest is for the developer's console.
function runtimeMessage(text) {
    console.debug(text);
}

// ---- The run -----------------------------------------------------------------------------------

// How a run that did not end through exit ended, from what was thrown.
function ending(error) {
    if (error && error.name === 'ExitStatus') return { how: 'exit', code: error.status };
    if (error instanceof WebAssembly.RuntimeError) return { how: 'trap', reason: error.message };
    // A C++ exception that no handler caught leaves main as the exception object's address.
    if (typeof error === 'number') return { how: 'exception' };
    return { how: 'failed', reason: String((error && error.message) || error) };
}

// Fetches and compiles the program while it downloads, then starts its main.
async function start(program, bin) {
    const compiled = (async () => {
        const response = await fetch(bin + program + '.wasm');
        if (!response.ok) throw new Error(`${program}.wasm: ${response.status} ${response.statusText}`);
        const type = response.headers.get('Content-Type') || '';
        // Compiling as the bytes arrive needs the server to name the type.
        if (type.startsWith('application/wasm')) return WebAssembly.compileStreaming(response);
        return WebAssembly.compile(await response.arrayBuffer());
    })();
    compiled.catch(() => {}); // reported below, once the loader asks for it
    self.Module = {
        demoWrite: write,
        demoMustWait: mustWait,
        demoWhenDrained: whenDrained,
        demoRead: read,
        print: runtimeMessage,
        printErr: runtimeMessage,
        instantiateWasm(imports, receive) {
            compiled
                .then((module) => WebAssembly.instantiate(module, imports).then((i) => receive(i, module)))
                .catch((error) => report({ how: 'failed', reason: String(error.message || error) }));
            return {};
        },
        onExit: (code) => report({ how: 'exit', code }),
        onAbort: (what) => report({ how: 'abort', reason: what === undefined ? '' : String(what) }),
        // main is started here rather than by the runtime: one that waited for input finishes
        // after the call that started it has returned, so its result comes as a promise, and
        // the program ends with it as the C runtime ends it after main.
        noInitialRun: true,
        onRuntimeInitialized: () => {
            postMessage({ type: 'started' });
            const settle = (error) => report(ending(error));
            // Both may wait, for input or for the page to show output, so both run as calls
            // that can be suspended; exit flushes the C library's buffers and reports the code.
            const call = (name, args) =>
                Promise.resolve(
                    self.Module.ccall(
                        name,
                        'number',
                        args.map(() => 'number'),
                        args,
                        { async: true },
                    ),
                );
            try {
                call('main', [])
                    .then((code) => call('exit', [code]))
                    .catch(settle);
            } catch (error) {
                settle(error);
            }
        },
    };
    importScripts(bin + program + '.js');
}

// Whatever escapes the runtime ends the run with its reason.
self.addEventListener('error', (event) => {
    event.preventDefault();
    report(ending(event.error ?? new Error(event.message)));
});
self.addEventListener('unhandledrejection', (event) => {
    event.preventDefault();
    report(ending(event.reason));
});

self.onmessage = (event) => {
    const message = event.data;
    switch (message.type) {
        case 'start':
            start(message.program, message.bin).catch((error) =>
                report({ how: 'failed', reason: String(error.message || error) }),
            );
            return;
        case 'ack':
            acknowledge(message.count);
            return;
        case 'input':
        case 'end':
            input.push(message.type === 'input' ? message.bytes : null);
            if (pendingRead) {
                const { size, resolve } = pendingRead;
                pendingRead = null;
                postMessage({ type: 'resumed' });
                resolve(take(size));
            }
    }
};
