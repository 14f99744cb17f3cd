// Runs one program of the collection. Its standard input arrives from the page as typed lines
// and end-of-input marks; its standard output and error go back to the page as bytes.
'use strict';

const input = []; // Uint8Array chunks, and null for an end of input, in the order typed
let pendingRead = null; // a read of the program that found no input yet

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
    return new Promise((resolve) => {
        if (input.length > 0) {
            resolve(take(size));
        } else {
            pendingRead = { size, resolve };
            postMessage({ type: 'reading' });
        }
    });
}

function output(fd, bytes) {
    postMessage({ type: 'output', fd, bytes }, [bytes.buffer]);
}

// The runtime's own messages (an abort, say) are lines of text on standard error.
function runtimeMessage(text) {
    output(2, new TextEncoder().encode(text + '\n'));
}

async function start(program, bin) {
    const response = await fetch(bin + program + '.wasm');
    if (!response.ok) throw new Error(`${program}.wasm: ${response.status} ${response.statusText}`);
    self.Module = {
        wasmBinary: await response.arrayBuffer(),
        demoWrite: output,
        demoRead: read,
        print: runtimeMessage,
        printErr: runtimeMessage,
        onExit: (code) => postMessage({ type: 'exit', code }),
        onAbort: () => postMessage({ type: 'abort' }),
        // A main that waited for input finishes after the call that started it has returned,
        // so its result comes as a promise: exit with it, as the C runtime does after main.
        noInitialRun: true,
        onRuntimeInitialized: () => {
            self.Module.ccall('main', 'number', [], [], { async: true })
                .then((code) => self.Module._exit(code))
                .catch(ignoreExitStatus);
        },
    };
    postMessage({ type: 'started' });
    importScripts(bin + program + '.js');
}

self.onmessage = (event) => {
    const message = event.data;
    if (message.type === 'start') {
        start(message.program, message.bin).catch((error) =>
            postMessage({ type: 'failed', message: String(error && error.message) }),
        );
        return;
    }
    input.push(message.type === 'input' ? message.bytes : null);
    if (pendingRead) {
        const { size, resolve } = pendingRead;
        pendingRead = null;
        resolve(take(size));
    }
};

// The runtime ends a program by throwing its exit status, after telling the page.
function ignoreExitStatus(error) {
    if (!(error && error.name === 'ExitStatus')) throw error;
}
