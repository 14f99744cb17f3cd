// The run channel, the worker's side of a run: typed lines to the program's reads, its writes to
// output messages held to the window, and the one report of the end. Each case is a script of
// steps; what the channel posts and what the program gets come out as one log, in order.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { RUN, OUTPUT_CHUNK, WINDOW, createRunChannel } from '../../site/channels/run-channel.js';

const KiB = 1024;
const settle = () => new Promise((resolve) => setImmediate(resolve));
const text = (bytes) => Buffer.from(bytes).toString('latin1');

// Steps: 'type <text>' (a line from the page), 'eof', 'ack <n>', 'start' (the page's start,
// which the channel leaves to the worker), 'read <n>', 'write <fd> <n>' (writeAll),
// 'some <fd> <n>' (writeSome), 'wait?' (mustWait), 'drained' (whenDrained), 'report <how>'.
async function play(steps) {
    const log = [];
    // As postMessage does, the message is copied and what it transfers is taken from the sender.
    const channel = createRunChannel((sent, transfer = []) => {
        const message = structuredClone(sent, { transfer });
        if (message.type === RUN.output) log.push(`output ${message.fd} ${message.bytes.length}`);
        else if (message.type === RUN.ended) log.push(`ended ${message.how}`);
        else log.push(message.type);
    });
    const give = (message) => assert.equal(channel.receive(message), true, message.type);
    for (const step of steps) {
        const [verb, ...args] = step.split(' ');
        const n = Number(args.at(-1));
        if (verb === 'type') give({ type: RUN.input, bytes: Buffer.from(args.join(' ') + '\n') });
        else if (verb === 'eof') give({ type: RUN.endOfInput });
        else if (verb === 'ack') {
            log.push(step);
            give({ type: RUN.ack, count: n });
        } else if (verb === 'start') log.push(`start taken: ${channel.receive({ type: RUN.start })}`);
        else if (verb === 'read')
            channel.read(n).then((bytes) => log.push(`read ${JSON.stringify(text(bytes))}`));
        else if (verb === 'write') channel.writeAll(Number(args[0]), new Uint8Array(n));
        else if (verb === 'some') log.push(`took ${channel.writeSome(Number(args[0]), new Uint8Array(n))}`);
        else if (verb === 'wait?') log.push(channel.mustWait() ? 'must wait' : 'may write');
        else if (verb === 'drained') channel.whenDrained().then(() => log.push('drained'));
        else if (verb === 'report') channel.report({ how: args[0] });
        else throw new Error(`no such step: ${step}`);
        await settle();
    }
    return log;
}

const chunks = (fd, count) => Array(count).fill(`output ${fd} ${OUTPUT_CHUNK}`);

const cases = [
    {
        name: 'lines typed ahead are read one line a read, and nothing waits',
        steps: ['type ab', 'type cd', 'read 100', 'read 100'],
        log: ['read "ab\\n"', 'read "cd\\n"'],
    },
    {
        name: 'a read smaller than a line takes the line in parts',
        steps: ['type hello', 'read 2', 'read 2', 'read 2', 'read 2'],
        log: ['read "he"', 'read "ll"', 'read "o\\n"', 'reading'],
    },
    {
        name: 'a read larger than a line ends at the line',
        steps: ['type a', 'type b', 'read 100'],
        log: ['read "a\\n"'],
    },
    {
        name: 'end of input reads as nothing, once, and lines after it read again',
        steps: ['type x', 'eof', 'type y', 'read 10', 'read 10', 'read 10', 'read 10'],
        log: ['read "x\\n"', 'read ""', 'read "y\\n"', 'reading'],
    },
    {
        name: 'a read that finds nothing posts reading, and resumed when a line comes',
        steps: ['read 10', 'type late', 'type next', 'read 10'],
        log: ['reading', 'resumed', 'read "late\\n"', 'read "next\\n"'],
    },
    {
        name: 'end of input ends a waiting read',
        steps: ['read 10', 'eof'],
        log: ['reading', 'resumed', 'read ""'],
    },
    {
        name: 'a waiting read smaller than the line that comes leaves the rest for the next',
        steps: ['read 3', 'type abcdef', 'read 10'],
        log: ['reading', 'resumed', 'read "abc"', 'read "def\\n"'],
    },
    {
        name: 'writeAll sends every byte, a message a chunk',
        steps: ['write 1 40000', 'write 2 5'],
        log: [...chunks(1, 2), `output 1 ${40000 - 2 * OUTPUT_CHUNK}`, 'output 2 5'],
    },
    {
        name: 'writeSome hands over one chunk at most and says how much',
        steps: ['some 2 40000', 'some 1 7'],
        log: [`output 2 ${OUTPUT_CHUNK}`, `took ${OUTPUT_CHUNK}`, 'output 1 7', 'took 7'],
    },
    {
        name: 'a full window lets writes go on',
        steps: [`write 1 ${WINDOW}`, 'wait?', 'drained'],
        log: [...chunks(1, WINDOW / OUTPUT_CHUNK), 'may write', 'drained'],
    },
    {
        name: 'a write past the window waits until acks bring it under the window',
        steps: [`write 1 ${WINDOW + 1}`, 'wait?', 'drained', 'ack 0', 'ack 1', 'wait?'],
        log: [
            ...chunks(1, WINDOW / OUTPUT_CHUNK),
            'output 1 1',
            'must wait',
            'ack 0',
            'ack 1',
            'drained',
            'may write',
        ],
    },
    {
        name: 'acks count up across writes of both streams',
        steps: [
            `write 1 ${48 * KiB}`,
            `some 2 ${OUTPUT_CHUNK}`,
            'some 2 10',
            'drained',
            `ack ${OUTPUT_CHUNK}`,
            'wait?',
        ],
        log: [
            ...chunks(1, 3),
            `output 2 ${OUTPUT_CHUNK}`,
            `took ${OUTPUT_CHUNK}`,
            'output 2 10',
            'took 10',
            `ack ${OUTPUT_CHUNK}`,
            'drained',
            'may write',
        ],
    },
    {
        name: 'the first end report is the one, a second is ignored',
        steps: ['report exit', 'report trap', 'report failed'],
        log: ['ended exit'],
    },
    {
        name: 'the start message is left to the worker',
        steps: ['start'],
        log: ['start taken: false'],
    },
];

for (const { name, steps, log } of cases) {
    test(`run channel: ${name}`, async () => {
        assert.deepEqual(await play(steps), log);
    });
}

test('run channel: output carries a copy of the bytes, its buffer handed over', () => {
    const posted = [];
    const channel = createRunChannel((message, transfer) => posted.push({ message, transfer }));
    const memory = new Uint8Array(OUTPUT_CHUNK + 10).map((_, i) => i & 0xff);
    channel.writeAll(1, memory.subarray(5));
    channel.writeSome(2, memory.subarray(0, 3));
    const sent = posted.map(({ message }) => [...message.bytes]);
    memory.fill(0); // the program's memory goes on changing after the call
    assert.deepEqual(
        posted.map(({ message }) => [...message.bytes]),
        sent,
    );
    assert.deepEqual(sent.flat(), [...[...Array(OUTPUT_CHUNK + 5)].map((_, i) => (i + 5) & 0xff), 0, 1, 2]);
    for (const { message, transfer } of posted) {
        assert.notEqual(message.bytes.buffer, memory.buffer);
        assert.deepEqual(transfer, [message.bytes.buffer]);
    }
});
