// The heap of a stepped run, as its allocator told it (see step_hook.c): every block with its
// address, its size, how it was asked for (malloc, new or new[]), the step that made it and the
// one that freed it; each release of an address that was no block at the time (freed twice, never
// allocated, inside a block), or by the wrong form (a new[]'s block by delete), with its step;
// and at the end, the blocks that nothing reaches any more.

// How a block was made, and freed, by the kind that step_hook.c tells: the last is a thrown
// exception's object, the runtime's own.
export const MADE_BY = ['malloc', 'new', 'new[]', 'throw'];
export const FREED_BY = ['free', 'delete', 'delete[]', 'catch'];
const BY_THROW = 3;

// Blocks recorded at most (some 200 bytes each, with their entries by address); past that the
// heap is no longer followed (and no release judged), and the picture says so.
export const HEAP_LIMIT = 100_000;

// The block of `order` (blocks by address) that `address` is in (its end included where `end` is
// set), or null.
export function blockAt(order, address, end = false) {
    let low = 0;
    let high = order.length - 1;
    while (low <= high) {
        const mid = (low + high) >> 1;
        if (order[mid].address <= address) low = mid + 1;
        else high = mid - 1;
    }
    const block = order[high];
    if (!block) return null;
    const past = block.address + block.size;
    return address < past || (end && address === past) ? block : null;
}

export class Heap {
    constructor(limit = HEAP_LIMIT) {
        this.limit = limit;
        this.blocks = []; // { id, address, size, kind, made, freed (a step, or null), freedBy }
        this.live = new Map(); // address -> the block alive there
        this.last = new Map(); // address -> the last block made there
        this.problems = []; // { step, what: 'twice' | 'unknown' | 'inside' | 'mismatch', ... }
        this.order = null; // the live blocks by address, made again after a change
        this.full = false;
    }

    // A block made at `step` (the step under way; -1 before the first).
    alloc(address, size, kind, step) {
        if (this.full) return;
        if (this.blocks.length >= this.limit) {
            this.full = true;
            return;
        }
        const block = { id: this.blocks.length, address, size, kind, made: step, freed: null, freedBy: 0 };
        this.blocks.push(block);
        this.live.set(address, block);
        this.last.set(address, block);
        this.order = null;
    }

    // A release of `address` at `step`, told before the allocator makes it.
    free(address, kind, step) {
        if (this.full) return;
        const block = this.live.get(address);
        if (!block) {
            const before = this.last.get(address);
            const inside = this.containing(address);
            if (before) this.problems.push({ step, what: 'twice', address, kind, block: before.id });
            else if (inside) this.problems.push({ step, what: 'inside', address, kind, block: inside.id });
            else this.problems.push({ step, what: 'unknown', address, kind, block: -1 });
            return;
        }
        // An exception's object is freed by the runtime, from within, as by free.
        if (block.kind !== kind && block.kind !== BY_THROW)
            this.problems.push({ step, what: 'mismatch', address, kind, block: block.id });
        block.freed = step;
        block.freedBy = kind;
        this.live.delete(address);
        this.order = null;
    }

    // The live block that `address` is in (its end included where `end` is set), or null.
    containing(address, end = false) {
        if (!this.order) this.order = [...this.live.values()].sort((a, b) => a.address - b.address);
        return blockAt(this.order, address, end);
    }

    // The blocks alive as `step` begins: made before it, and not freed before it.
    aliveAt(step) {
        return this.blocks.filter((b) => b.made < step && (b.freed === null || b.freed >= step));
    }

    // The block freed before `step` that `address` was in: the one alive there at step `since`
    // (when the pointer got its value), or else the last one; null where there is none.
    freedAt(address, step, since = step) {
        let last = null;
        for (const b of this.blocks) {
            if (b.made >= step) break;
            if (b.freed === null || b.freed >= step) continue;
            if (address < b.address || address >= b.address + b.size) continue;
            if (b.made < since && b.freed >= since) return b;
            last = b;
        }
        return last;
    }

    // The blocks still alive that no pointer reaches: from `roots` ([[from, to), ...] of the
    // memory: the stack still in use and the data), through the words of every block reached, as a leak
    // checker scans. A block made before the program's first step is the library's own, and an
    // exception's object the runtime's: neither is ever one of them, though they may lead to others.
    unreachable(bytes, roots) {
        const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
        const reached = new Set();
        const queue = [];
        // A word outside every live block is passed over at once (a large array of numbers).
        let low = Infinity;
        let high = -Infinity;
        for (const b of this.live.values()) {
            low = Math.min(low, b.address);
            high = Math.max(high, b.address + b.size);
        }
        const scan = (start, end) => {
            for (let a = (start + 3) & ~3; a + 4 <= end && a + 4 <= bytes.length; a += 4) {
                const word = view.getUint32(a, true);
                if (word < low || word >= high) continue;
                const block = this.containing(word);
                if (block && !reached.has(block)) {
                    reached.add(block);
                    queue.push(block);
                }
            }
        };
        for (const [from, to] of roots) scan(from, to);
        while (queue.length > 0) {
            const block = queue.pop();
            scan(block.address, block.address + block.size);
        }
        return [...this.live.values()]
            .filter((b) => !reached.has(b) && b.made >= 0 && b.kind !== BY_THROW)
            .sort((a, b) => a.id - b.id);
    }
}
