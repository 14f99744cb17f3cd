// Runs one program of the collection, as Emscripten built it, and reports how it ends, whatever
// the path: a return from main, exit at any depth, abort, a trap, an exception that leaves main,
// or a program that cannot be loaded. It speaks to the page through the run channel; the
// program's reads and writes reach the channel through console_io.js (the Module.demo* calls).
// The site's build puts it, bundled as a classic script, in front of each program's loader (the
// Emscripten build's <name>.js) in a worker script of the program's own, bin/<name>.worker.js:
// the worker fetches the program's .wasm first, and its loader needs no download of its own.
import { RUN, createRunChannel, failure } from '../channels/run-channel.js';

const channel = createRunChannel((message, transfer = []) => postMessage(message, transfer));

// The runtime's own messages are not the program's output: an abort's reason reaches the page
// with the end of the run, and the rest is for the developer's console.
function runtimeMessage(text) {
    console.debug(text);
}

// How a run that did not end through exit ended, from what was thrown.
function ending(error) {
    if (error && error.name === 'ExitStatus') return { how: 'exit', code: error.status };
    if (error instanceof WebAssembly.RuntimeError) return { how: 'trap', reason: error.message };
    // A C++ exception that no handler caught leaves main as the exception object's address.
    if (typeof error === 'number') return { how: 'exception' };
    return failure(error);
}

// The program's module, compiled as it downloads.
async function compile(wasm) {
    const response = await fetch(wasm);
    const name = wasm.slice(wasm.lastIndexOf('/') + 1);
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    const type = response.headers.get('Content-Type') || '';
    // Compiling as the bytes arrive needs the server to name the type.
    if (type.startsWith('application/wasm')) return WebAssembly.compileStreaming(response);
    return WebAssembly.compile(await response.arrayBuffer());
}

// main is started here rather than by the runtime: one that waited for input finishes after the
// call that started it has returned, so its result comes as a promise, and the program ends
// with it as the C runtime ends it after main.
function runMain() {
    postMessage({ type: RUN.started });
    const settle = (error) => channel.report(ending(error));
    // Both may wait, for input or for the page to show output, so both run as calls that can
    // be suspended; exit flushes the C library's buffers and reports the code.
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
}

// Fetches and compiles the program while its loader (demoProgramLoader, which the site's build
// puts behind this code in the program's worker script) sets up its runtime; the runtime then
// asks for the compiled module, and starts main once it has it.
function start(wasm) {
    const compiled = compile(wasm);
    compiled.catch(() => {}); // reported below, once the loader asks for it
    self.Module = {
        demoWrite: channel.writeSome,
        demoMustWait: channel.mustWait,
        demoWhenDrained: channel.whenDrained,
        demoRead: channel.read,
        print: runtimeMessage,
        printErr: runtimeMessage,
        instantiateWasm(imports, receive) {
            compiled
                .then((module) => WebAssembly.instantiate(module, imports).then((i) => receive(i, module)))
                .catch((error) => channel.report(failure(error)));
            return {};
        },
        onExit: (code) => channel.report({ how: 'exit', code }),
        onAbort: (what) => channel.report({ how: 'abort', reason: what === undefined ? '' : String(what) }),
        noInitialRun: true,
        onRuntimeInitialized: runMain,
    };
    self.demoProgramLoader(self.Module);
}

// Whatever escapes the runtime ends the run with its reason.
self.addEventListener('error', (event) => {
    event.preventDefault();
    channel.report(ending(event.error ?? new Error(event.message)));
});
self.addEventListener('unhandledrejection', (event) => {
    event.preventDefault();
    channel.report(ending(event.reason));
});

self.onmessage = ({ data: message }) => channel.receive(message);

// The program starts as soon as the worker is loaded: a start message would come only when the
// page's thread is free to hand it over, which, while the page is still loading, is late. Its
// .wasm stands beside this script: bin/<name>.worker.js runs bin/<name>.wasm.
try {
    start(new URL(location.pathname.replace(/\.worker\.js$/, '.wasm'), location.href).href);
} catch (error) {
    channel.report(failure(error));
}
