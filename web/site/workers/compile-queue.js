// The order of the compiler worker's work. The compiler runs one thing at a time: the builds that
// the page asks for, the making of headers between them, and the readying builds, which give way
// to any build that the page asks for.
export function createWork() {
    let tail = Promise.resolve();
    let asked = 0; // builds that the page asked for and that are not answered yet

    // Runs task() once everything queued before it has ended, however that ended.
    function queued(task) {
        const done = tail.then(task);
        tail = done.catch(() => {});
        return done;
    }

    return {
        queued,
        // A build that the page asked for: answer() does all of it (it queues its own work); until
        // it has ended, no readying build starts.
        async asked(answer) {
            asked += 1;
            try {
                return await answer();
            } finally {
                asked -= 1;
            }
        },
        // Runs build() in turn, up to `times` times, each once the one before has ended, and no
        // more once the page has asked for a build.
        async again(times, build) {
            for (let i = 0; i < times && asked === 0; i++) {
                await queued(() => asked === 0 && build());
            }
        },
    };
}
