// The order of the compiler worker's work. The compiler runs one thing at a time: the builds that
// the pages ask for, and the background work (the making of headers, the readying builds), which
// gives way to any build that a page asks for. A task under way is never cut short: a build
// asked for waits for it at most.
export function createWork() {
    const lanes = { asked: [], background: [] }; // tasks not started yet, each { task, settle }
    let running = false;
    let asked = 0; // builds that a page asked for and that are not answered yet

    // Starts the next task where none runs: a page's first, background work only while no page
    // waits for a build.
    function next() {
        if (running) return;
        const job = lanes.asked.shift() ?? (asked === 0 ? lanes.background.shift() : undefined);
        if (!job) return;
        running = true;
        const done = (async () => job.task())();
        job.settle(done);
        done.catch(() => {}).finally(() => {
            running = false;
            next();
        });
    }

    // Runs task() in `lane` once everything before it has ended, however that ended.
    const enqueue = (lane, task) =>
        new Promise((resolve) => {
            lanes[lane].push({ task, settle: resolve });
            next();
        });

    return {
        // Work for a build that a page asked for.
        queued: (task) => enqueue('asked', task),
        // Work that no page waits for.
        inBackground: (task) => enqueue('background', task),
        // A build that a page asked for: answer() does all of it (it queues its own work); until
        // it has ended, no background work starts.
        async asked(answer) {
            asked += 1;
            try {
                return await answer();
            } finally {
                asked -= 1;
                next();
            }
        },
        // Runs build() in the background, up to `times` times, each once the one before has ended,
        // and no more once a page has asked for a build.
        async again(times, build) {
            for (let i = 0; i < times && asked === 0; i++) {
                await enqueue('background', () => asked === 0 && build());
            }
        },
    };
}
