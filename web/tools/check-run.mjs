// Runs a task's checks on a program at the terminal: each check in a fresh process of its own,
// its input on standard input and then the end of input, stopped at the task's time limit or
// when its output passes FLOOD_LIMIT; the verdicts as the page gives them (site/core/checks.js).
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { verdict } from '../site/core/checks.js';
import { textOfBytes } from '../site/core/render.js';

export const FLOOD_LIMIT = 1024 * 1024; // bytes of output after which a run is stopped

// One run of `command` (an array: the program and its arguments) on `input`: { stdout, stderr,
// end } (see ENDS in checks.js).
export function runOnce(command, input, limitSeconds) {
    return new Promise((resolve) => {
        const child = spawn(command[0], command.slice(1), { stdio: ['pipe', 'pipe', 'pipe'] });
        const out = { stdout: [], stderr: [] };
        let size = 0;
        let stoppedBy = null;
        const stop = (end) => {
            if (stoppedBy) return;
            stoppedBy = end;
            child.kill('SIGKILL');
        };
        const timer = setTimeout(() => stop({ how: 'timeout', seconds: limitSeconds }), limitSeconds * 1000);
        for (const stream of ['stdout', 'stderr']) {
            child[stream].on('data', (chunk) => {
                out[stream].push(chunk);
                size += chunk.length;
                if (size > FLOOD_LIMIT) stop({ how: 'flood', bytes: FLOOD_LIMIT });
            });
        }
        child.stdin.on('error', () => {}); // a program that ends without reading all of it
        child.stdin.end(input);
        child.on('close', (code, signal) => {
            clearTimeout(timer);
            const text = (stream) => textOfBytes(new Uint8Array(Buffer.concat(out[stream])));
            const end = stoppedBy ?? (signal ? { how: 'crash', reason: signal } : { how: 'exit', code });
            resolve({ stdout: text('stdout'), stderr: text('stderr'), end });
        });
        child.on('error', (error) => {
            clearTimeout(timer);
            resolve({ stdout: '', stderr: '', end: { how: 'crash', reason: error.message } });
        });
    });
}

// Every check of `task` on `command`, a few at a time: [{ check, run, verdict }] in order.
export async function runChecks(task, command, parallel = 2) {
    const results = new Array(task.checks.length);
    let next = 0;
    const worker = async () => {
        while (next < task.checks.length) {
            const at = next++;
            const check = task.checks[at];
            const run = await runOnce(command, check.input, task.limit);
            results[at] = { check, run, verdict: verdict(check, run, task.tolerance) };
        }
    };
    await Promise.all(Array.from({ length: parallel }, worker));
    return results;
}

// Builds the sources of `dir` natively (CXX, else c++) with the collection's warnings, unoptimised
// with debug information, and `extra` flags: the program's path, or null once the compiler has
// said why not (on standard error, or into `log` where given).
export function buildNatively(dir, standard, extra = [], log = 'inherit') {
    const sources = fs
        .readdirSync(dir)
        .filter((f) => f.endsWith('.cpp'))
        .sort();
    const out = path.join(dir, '.build');
    fs.mkdirSync(out, { recursive: true });
    const binary = path.join(out, 'program');
    const flags = [
        `-std=c++${standard}`,
        '-Wall',
        '-Wextra',
        '-Wpedantic',
        '-Wshadow',
        '-g',
        '-O0',
        ...extra,
    ];
    const command = [...flags, '-o', binary, ...sources.map((s) => path.join(dir, s))];
    try {
        execFileSync(process.env.CXX || 'c++', command, { stdio: ['ignore', log, log] });
        return binary;
    } catch {
        return null;
    }
}
