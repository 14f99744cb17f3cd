// What a run worker and the page say to each other, and the worker's side of it, shared by the
// worker of a prebuilt program and that of a program built in the page: the program's standard
// input arrives as typed lines and end-of-input marks; its standard output and error go to the
// page as bytes, and its writes wait while more than WINDOW bytes are not yet shown (as a pipe
// makes a writer wait); the run ends with one report of how it ended.

// The messages' types, each its own name on the wire.
export const RUN = {
    // page -> worker
    start: 'start', // a built program to run: { name, wasm, clock, seed }
    input: 'input', // { bytes }: one typed line
    endOfInput: 'end-of-input', // Ctrl+D on an empty line
    ack: 'ack', // { count }: bytes of output the page has shown
    // worker -> page
    started: 'started', // the program is loaded, and its main runs
    output: 'output', // { fd, bytes }
    reading: 'reading', // the program waits for a line
    resumed: 'resumed', // a line came for the program that waited
    ended: 'ended', // { how, code, reason }: how the run ended
};

export const WINDOW = 64 * 1024; // bytes sent to the page and not yet acknowledged, at most
export const OUTPUT_CHUNK = 16 * 1024; // bytes that one output message carries, at most

// How a run ended when something failed: its worker, the program's download, its start.
export const failure = (error) => ({ how: 'failed', reason: String(error?.message || error) });

// The program's standard input: typed lines, read as from a terminal.
function createInput(post) {
    const lines = []; // Uint8Array lines, and null for an end of input, in the order typed
    let pendingRead = null; // a read of the program that found no input yet

    // What one read of the program gets: at most `size` bytes of one typed line, or nothing at
    // an end of input.
    function take(size) {
        const line = lines[0];
        if (line === null) {
            lines.shift();
            return new Uint8Array(0);
        }
        if (line.length <= size) {
            lines.shift();
            return line;
        }
        lines[0] = line.subarray(size);
        return line.subarray(0, size);
    }

    return {
        read(size) {
            if (lines.length > 0) return Promise.resolve(take(size));
            return new Promise((resolve) => {
                pendingRead = { size, resolve };
                post({ type: RUN.reading });
            });
        },
        // A line, or null for an end of input, from the page.
        arrived(line) {
            lines.push(line);
            if (!pendingRead) return;
            const { size, resolve } = pendingRead;
            pendingRead = null;
            post({ type: RUN.resumed });
            resolve(take(size));
        },
    };
}

// The program's standard output and error, held to the window.
function createOutput(post) {
    let unacknowledged = 0;
    let drained = null; // resolves a write that waits for the page to catch up
    const mustWait = () => unacknowledged > WINDOW;

    // Copies bytes of the program's memory (valid during its call only) into a message of their
    // own, and hands its buffer over.
    function send(fd, bytes) {
        const part = bytes.slice(0, OUTPUT_CHUNK);
        const count = part.length; // before the transfer empties `part`
        unacknowledged += count;
        post({ type: RUN.output, fd, bytes: part }, [part.buffer]);
        return count;
    }

    return {
        send,
        mustWait,
        whenDrained: () => (mustWait() ? new Promise((resolve) => (drained = resolve)) : Promise.resolve()),
        acknowledge(count) {
            unacknowledged -= count;
            if (drained && !mustWait()) {
                const resume = drained;
                drained = null;
                resume();
            }
        },
    };
}

// The worker's side of one run; `post(message, transfer)` sends to the page.
export function createRunChannel(post) {
    const input = createInput(post);
    const output = createOutput(post);
    let ended = false;
    return {
        // (size) -> promise of at most `size` bytes of one typed line, empty at an end of input
        read: input.read,
        // A short write, as to a pipe: hands over the start of `bytes` and says how many bytes
        // that was; the C library of an Emscripten program writes the rest next.
        writeSome: output.send,
        // A whole write, as WASI's fd_write makes it: every byte of `bytes`, a message a chunk.
        writeAll(fd, bytes) {
            for (let at = 0; at < bytes.length; at += OUTPUT_CHUNK) output.send(fd, bytes.subarray(at));
        },
        // Whether the page is more than the window behind, and a promise that it has caught up.
        mustWait: output.mustWait,
        whenDrained: output.whenDrained,
        // The one report of how the run ended: whatever ends it later is too late to say so.
        report(how) {
            if (ended) return;
            ended = true;
            post({ type: RUN.ended, ...how });
        },
        // Takes the page's input and acknowledgements; false for a message the worker handles.
        receive(message) {
            if (message.type === RUN.input) input.arrived(message.bytes);
            else if (message.type === RUN.endOfInput) input.arrived(null);
            else if (message.type === RUN.ack) output.acknowledge(message.count);
            else return false;
            return true;
        },
    };
}
