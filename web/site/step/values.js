// A variable's value as text, read from the program's memory by its type (see program-info.js):
// numbers, characters and bool as C++ writes them; an enum's value by its enumerator's name
// where it has one; char arrays as text with their bytes; arrays and structs member by member;
// pointers as where they point and what is there; references as what they refer to; std::string
// by its text, and std::vector, std::list, std::map, std::multimap, std::set, std::multiset, their
// unordered forms, std::forward_list, std::deque, std::array, std::tuple, std::stack, std::queue
// and std::priority_queue by their elements; std::optional by
// its value, std::string_view by its text and the smart pointers as pointers.

const ENCODING = {
    boolean: 0x02,
    float: 0x04,
    signed: 0x05,
    signedChar: 0x06,
    unsigned: 0x07,
    unsignedChar: 0x08,
    utf: 0x10,
};

// Elements and characters shown at most, and how long a value's text may grow.
export const TEXT_LIMITS = { elements: 64, text: 200, length: 600 };

// The same when a value is opened in full: as much as a learner's value holds, within reason.
export const FULL_LIMITS = { elements: 20_000, text: 100_000, length: 200_000 };

// The text that `make()` gives with the limits of a value opened in full.
export function inFull(make) {
    const usual = { ...TEXT_LIMITS };
    Object.assign(TEXT_LIMITS, FULL_LIMITS);
    try {
        return make();
    } finally {
        Object.assign(TEXT_LIMITS, usual);
    }
}

export function strip(type) {
    while (type && (type.kind === 'typedef' || type.kind === 'qualified')) type = type.target;
    return type;
}

export const isChar = (type) => {
    const t = strip(type);
    return (
        t?.kind === 'base' &&
        t.size === 1 &&
        (t.encoding === ENCODING.signedChar || t.encoding === ENCODING.unsignedChar)
    );
};

// A view of the program's memory: bytes and a DataView, renewed when the memory grows. What a
// value's text is made from is noted (see track), so that the text need not be made again while
// those bytes stay the same.
export function memoryReader(memory) {
    let buffer = null;
    let bytes;
    let words;
    let view;
    let log = null;
    const reader = {
        // Notes what a text is made of: only bytes of the memory (a value's bytes may point
        // anywhere, or hold any length).
        note(address, size) {
            if (!log || !(address >= 0 && address < bytes.length && size > 0)) return;
            const length = Math.min(size, bytes.length - address);
            // A range that goes on from the last one (an array's next element) lengthens it.
            const last = log.length - 2;
            if (last >= 0 && log[last] + log[last + 1] === address) log[last + 1] += length;
            else log.push(address, length);
        },
        // The result of `make()` and the ranges it read: [address, size, address, size, ...].
        track(make) {
            log = [];
            const result = make();
            const ranges = log;
            log = null;
            return { result, ranges };
        },
        refresh() {
            if (memory.buffer !== buffer) {
                buffer = memory.buffer;
                bytes = new Uint8Array(buffer);
                words = new Uint32Array(buffer);
                view = new DataView(buffer);
            }
            return reader;
        },
        get bytes() {
            return bytes;
        },
        get view() {
            return view;
        },
        // The memory as 32-bit words, for comparing aligned ranges four bytes at a time.
        get words() {
            return words;
        },
        valid: (address, size) => address > 0 && address + size <= bytes.length,
    };
    return reader.refresh();
}

function charText(code) {
    const escapes = {
        0: '\\0',
        7: '\\a',
        8: '\\b',
        9: '\\t',
        10: '\\n',
        11: '\\v',
        12: '\\f',
        13: '\\r',
        39: "\\'",
        34: '\\"',
        92: '\\\\',
    };
    if (escapes[code] !== undefined) return escapes[code];
    if (code >= 32 && code < 127) return String.fromCharCode(code);
    return `\\x${code.toString(16).padStart(2, '0')}`;
}

// The text of `length` bytes at `address` (or up to the first zero byte if `length` is null),
// quoted; at most TEXT_LIMITS.text characters.
function quoted(mem, address, length) {
    let text = '';
    let at = address;
    const end = length === null ? mem.bytes.length : Math.min(address + length, mem.bytes.length);
    for (; at < end && at - address < TEXT_LIMITS.text; at++) {
        const code = mem.bytes[at];
        if (length === null && code === 0) break;
        text += code === 39 ? "'" : charText(code);
    }
    mem.note(address, Math.min(at + 1, mem.bytes.length) - address);
    const more = at < end && (length !== null || mem.bytes[at] !== 0) ? '…' : '';
    return `"${text}"${more}`;
}

// A 128-bit IEEE long double, as near as a double holds it.
function quad(view, address) {
    const high = view.getBigUint64(address + 8, true);
    const low = view.getBigUint64(address, true);
    const sign = high >> 63n ? -1 : 1;
    const exponent = Number((high >> 48n) & 0x7fffn);
    const fraction = Number(high & 0xffffffffffffn) / 2 ** 48 + Number(low >> 12n) / 2 ** 100;
    if (exponent === 0x7fff) return fraction ? NaN : sign * Infinity;
    if (exponent === 0) return sign * fraction * 2 ** -16382;
    return sign * (1 + fraction) * 2 ** (exponent - 16383);
}

function number(value) {
    if (Number.isNaN(value)) return 'nan';
    if (!Number.isFinite(value)) return value > 0 ? 'inf' : '-inf';
    return String(Number(value.toPrecision(15)));
}

function base(mem, type, address) {
    const { view } = mem;
    const { size, encoding } = type;
    mem.note(address, size);
    if (type.nullptr) return 'nullptr';
    if (encoding === ENCODING.boolean) return view.getUint8(address) ? 'true' : 'false';
    if (encoding === ENCODING.float) {
        if (size === 4) return number(view.getFloat32(address, true));
        if (size === 8) return number(view.getFloat64(address, true));
        if (size === 16) return number(quad(view, address));
    }
    if (size === 1 && (encoding === ENCODING.signedChar || encoding === ENCODING.unsignedChar)) {
        const code = view.getUint8(address);
        const value = encoding === ENCODING.signedChar ? view.getInt8(address) : code;
        return `${value} '${charText(code)}'`;
    }
    const signedValue = encoding === ENCODING.signed || encoding === ENCODING.signedChar;
    switch (size) {
        case 1:
            return String(signedValue ? view.getInt8(address) : view.getUint8(address));
        case 2:
            return String(signedValue ? view.getInt16(address, true) : view.getUint16(address, true));
        case 4:
            return String(signedValue ? view.getInt32(address, true) : view.getUint32(address, true));
        case 8:
            return String(signedValue ? view.getBigInt64(address, true) : view.getBigUint64(address, true));
        default:
            return '?';
    }
}

const hex = (address) => `0x${address.toString(16)}`;

export function members(type) {
    return type.members.filter((member) => member.name !== '' || member.type);
}

export const findMember = (type, name) => type.members.find((member) => member.name === name);

// libc++'s string (12 bytes here): the last byte's top bit says whether the text is on the heap
// (data pointer at 0, size at 4) or inside the object (from byte 0, size in the last byte's
// other bits).
function stdString(mem, address, size) {
    const { view } = mem;
    mem.note(address, size);
    const flags = view.getUint8(address + size - 1);
    const long = flags & 0x80;
    const length = long ? view.getUint32(address + 4, true) : flags & 0x7f;
    const data = long ? view.getUint32(address, true) : address;
    if (!mem.valid(data, length)) return '?';
    return quoted(mem, data, length);
}

// At most TEXT_LIMITS.elements of them, and no more once their text is as long as a value's
// may be (a vector of vectors): the rest said as a count.
function elements(mem, element, address, count, depth) {
    const shown = Math.min(count, TEXT_LIMITS.elements);
    const parts = [];
    let length = 0;
    // Room is left for the count (some 12 characters).
    for (let i = 0; i < shown; i++) {
        const part = value(mem, element, address + i * element.size, depth + 1);
        length += part.length + 2;
        if (parts.length > 0 && length > TEXT_LIMITS.length - 16) break;
        parts.push(part);
    }
    if (count > parts.length) parts.push(`… ${count - parts.length} more`);
    return `[${parts.join(', ')}]`;
}

// libc++'s vector: from __begin_ to __end_.
function stdVector(mem, type, address, depth) {
    const begin = findMember(type, '__begin_');
    const end = findMember(type, '__end_');
    const element = strip(strip(begin.type).target);
    if (!element || !element.size) return '?';
    mem.note(address + begin.offset, 4);
    mem.note(address + end.offset, 4);
    const first = mem.view.getUint32(address + begin.offset, true);
    const last = mem.view.getUint32(address + end.offset, true);
    const count = (last - first) / element.size;
    if (first === 0 || count === 0) return '[]';
    if (!Number.isInteger(count) || count < 0 || !mem.valid(first, last - first)) return '?';
    return elements(mem, element, first, count, depth);
}

// The offset of member `name` in `type` or in one of its bases, or -1.
function memberOffset(type, name) {
    const own = findMember(type, name);
    if (own) return own.offset;
    for (const b of type.bases) {
        const inBase = memberOffset(strip(b.type), name);
        if (inBase >= 0) return b.offset + inBase;
    }
    return -1;
}

// A libc++ node's value: the type and offset of the member __value_ of its anonymous union, from
// the node type that the container's allocator of nodes names; null where it is not so.
function nodeValue(container, allocatorName = '__node_alloc_') {
    const allocator = findMember(container, allocatorName);
    const node = allocator && strip(strip(allocator.type).templateArgs?.[0]);
    const union = node?.members?.find((m) => !m.name && strip(m.type)?.kind === 'union');
    const value = union && strip(union.type).members?.find((m) => m.name === '__value_');
    if (!value) return null;
    return { node, type: value.type, offset: union.offset + value.offset };
}

// The elements of a linked container, each read by `next` from the one before, from `first` up
// to `end`, as `show(address of the element's value)` each: at most TEXT_LIMITS.elements, and
// never more than its size says (memory that a bad pointer leads into is not followed for ever).
function linked(mem, { first, end, size, next, valueOffset, show }) {
    const parts = [];
    let node = first;
    let length = 0;
    for (let i = 0; node !== end && i < size; i++) {
        if (parts.length === TEXT_LIMITS.elements) {
            parts.push(`… ${size - i} more`);
            break;
        }
        if (!mem.valid(node, valueOffset + 1)) return null;
        const part = show(node + valueOffset);
        length += part.length + 2;
        if (parts.length > 0 && length > TEXT_LIMITS.length - 16) {
            parts.push(`… ${size - i} more`);
            break;
        }
        parts.push(part);
        node = next(node);
    }
    return parts;
}

const word = (mem, address) => {
    mem.note(address, 4);
    return mem.valid(address, 4) ? mem.view.getUint32(address, true) : 0;
};

// libc++'s map, multimap, set and multiset: a red-black tree, walked in order from its first
// node (the leftmost) to its end node; a map's elements as key: value.
function stdTree(mem, type, address, depth, isMap) {
    const treeMember = findMember(type, '__tree_');
    const tree = strip(treeMember.type);
    const at = address + treeMember.offset;
    const value = nodeValue(tree);
    const [beginAt, endAt, sizeAt] = ['__begin_node_', '__end_node_', '__size_'].map((n) =>
        memberOffset(tree, n),
    );
    if (!value || beginAt < 0 || endAt < 0 || sizeAt < 0) return '?';
    const [left, right, parent] = ['__left_', '__right_', '__parent_'].map((n) =>
        memberOffset(value.node, n),
    );
    if (left < 0 || right < 0 || parent < 0) return '?';
    const size = word(mem, at + sizeAt);
    // The node after `x` in order: the leftmost of its right subtree, or the first parent that
    // it is on the left of.
    const next = (x) => {
        let n = word(mem, x + right);
        if (n !== 0) {
            for (
                let l = word(mem, n + left), turns = 0;
                l !== 0 && turns < 64;
                l = word(mem, n + left), turns++
            )
                n = l;
            return n;
        }
        for (let turns = 0; turns < 64; turns++) {
            const up = word(mem, x + parent);
            if (up === 0 || word(mem, up + left) === x) return up;
            x = up;
        }
        return 0;
    };
    const show = (isMap && keyValue(mem, value.type, depth)) || ((v) => value_(mem, value.type, v, depth));
    const parts = linked(mem, {
        first: word(mem, at + beginAt),
        end: at + endAt,
        size,
        next,
        valueOffset: value.offset,
        show,
    });
    return parts ? `{${parts.join(', ')}}` : '?';
}

// A map's element as key: value (`pair` the element's type, or one that holds it as __cc_), or
// null where it is no pair.
function keyValue(mem, pairType, depth) {
    let pair = strip(pairType);
    let inner = 0;
    const held = findMember(pair, '__cc_');
    if (held) {
        inner = held.offset;
        pair = strip(held.type);
    }
    const [first, second] = ['first', 'second'].map((n) => findMember(pair, n));
    if (!first || !second) return null;
    return (v) =>
        `${value_(mem, first.type, v + inner + first.offset, depth)}: ${value_(mem, second.type, v + inner + second.offset, depth)}`;
}

// libc++'s unordered containers: a hash table's nodes in one list from its first node, in the
// order that iterating over it gives.
function stdHashTable(mem, type, address, depth, isMap) {
    const tableMember = findMember(type, '__table_');
    const table = strip(tableMember.type);
    const at = address + tableMember.offset;
    const value = nodeValue(table);
    const firstAt = memberOffset(table, '__first_node_');
    const sizeAt = memberOffset(table, '__size_');
    const nextAt = value ? memberOffset(value.node, '__next_') : -1;
    if (!value || firstAt < 0 || sizeAt < 0 || nextAt < 0) return '?';
    const show = (isMap && keyValue(mem, value.type, depth)) || ((v) => value_(mem, value.type, v, depth));
    const parts = linked(mem, {
        first: word(mem, at + firstAt + nextAt),
        end: 0,
        size: word(mem, at + sizeAt),
        next: (n) => word(mem, n + nextAt),
        valueOffset: value.offset,
        show,
    });
    return parts ? `{${parts.join(', ')}}` : '?';
}

// libc++'s forward_list: its nodes from the one before its first, to the null pointer; at most
// TEXT_LIMITS.elements (it keeps no count).
function stdForwardList(mem, type, address, depth) {
    const holder = type.bases[0];
    const base = holder ? strip(holder.type) : null;
    const value = base && nodeValue(base, '__alloc_');
    const beforeAt = base ? memberOffset(base, '__before_begin_') : -1;
    const nextAt = value ? memberOffset(value.node, '__next_') : -1;
    if (!value || beforeAt < 0 || nextAt < 0) return '?';
    const parts = linked(mem, {
        first: word(mem, address + holder.offset + beforeAt + nextAt),
        end: 0,
        size: TEXT_LIMITS.elements + 1,
        next: (n) => word(mem, n + nextAt),
        valueOffset: value.offset,
        show: (v) => value_(mem, value.type, v, depth),
    });
    if (!parts) return '?';
    // It keeps no count: the rest is said without one.
    if (parts.length > 0 && parts.at(-1).startsWith('… ')) parts[parts.length - 1] = '…';
    return `[${parts.join(', ')}]`;
}

// libc++'s deque: blocks of elements (4096 bytes' worth, or 16 of a larger element) through a
// map of their pointers, from the element at __start_.
function stdDeque(mem, type, address, depth) {
    const map = findMember(type, '__map_');
    const allocator = findMember(type, '__alloc_');
    const element = allocator && strip(strip(allocator.type).templateArgs?.[0]);
    const beginAt = map ? memberOffset(strip(map.type), '__begin_') : -1;
    const [startAt, sizeAt] = ['__start_', '__size_'].map((n) => memberOffset(type, n));
    if (!element?.size || beginAt < 0 || startAt < 0 || sizeAt < 0) return '?';
    const perBlock = element.size < 256 ? Math.floor(4096 / element.size) : 16;
    const blocks = word(mem, address + map.offset + beginAt);
    const start = word(mem, address + startAt);
    const size = word(mem, address + sizeAt);
    const parts = [];
    for (let i = 0; i < size; i++) {
        if (i === TEXT_LIMITS.elements) {
            parts.push(`… ${size - i} more`);
            break;
        }
        const at = start + i;
        const block = word(mem, blocks + 4 * Math.floor(at / perBlock));
        const item = block + (at % perBlock) * element.size;
        if (block === 0 || !mem.valid(item, element.size)) return '?';
        parts.push(value_(mem, element, item, depth));
    }
    return `[${parts.join(', ')}]`;
}

// libc++'s tuple: the value of each of its leaves, in order.
function stdTuple(mem, type, address, depth) {
    const impl = findMember(type, '__base_');
    if (!impl) return null;
    const leaves = strip(impl.type).bases;
    const parts = leaves.map((leaf) => {
        const held = findMember(strip(leaf.type), '__value_');
        return held ? value_(mem, held.type, address + impl.offset + leaf.offset + held.offset, depth) : '?';
    });
    return `{${parts.join(', ')}}`;
}

// libc++'s list: its nodes in a ring through its end node.
function stdList(mem, type, address, depth) {
    const holder = type.bases.length > 0 ? type.bases[0] : null;
    const imp = holder ? strip(holder.type) : type;
    const base = holder ? address + holder.offset : address;
    const value = nodeValue(imp);
    const endAt = memberOffset(imp, '__end_');
    const sizeAt = memberOffset(imp, '__size_');
    const nextAt = value ? memberOffset(value.node, '__next_') : -1;
    if (!value || endAt < 0 || sizeAt < 0 || nextAt < 0) return '?';
    const end = base + endAt;
    const parts = linked(mem, {
        first: word(mem, end + nextAt),
        end,
        size: word(mem, base + sizeAt),
        next: (n) => word(mem, n + nextAt),
        valueOffset: value.offset,
        show: (v) => value_(mem, value.type, v, depth),
    });
    return parts ? `[${parts.join(', ')}]` : '?';
}

// The member `name` of an anonymous union in `type` or in one of its bases: { type, offset }.
function unionMember(type, name) {
    for (const m of type.members) {
        const union = !m.name && strip(m.type);
        const found = union?.kind === 'union' && union.members?.find((u) => u.name === name);
        if (found) return { type: found.type, offset: m.offset + found.offset };
    }
    for (const b of type.bases) {
        const inBase = unionMember(strip(b.type), name);
        if (inBase) return { type: inBase.type, offset: b.offset + inBase.offset };
    }
    return null;
}

// The library's types that are shown as one of their members: an array's elements, a smart
// pointer's pointer.
const SHOWN_AS = [
    [/^std::array</, '__elems_'],
    [/^std::(unique|weak)_ptr</, '__ptr_'],
];

// libc++'s shared_ptr: its pointer, and how many shared_ptrs own the object (its control block's
// count of owners, kept less one).
function stdSharedPtr(mem, type, address, depth) {
    const [held, control] = ['__ptr_', '__cntrl_'].map((n) => findMember(type, n));
    if (!held || !control) return null;
    const shown = value(mem, held.type, address + held.offset, depth);
    const block = word(mem, address + control.offset);
    // The control block's class is only declared where the program uses it: its count follows
    // its table of virtual functions (4 bytes here).
    const counts = strip(strip(control.type).target);
    const owners = block === 0 ? -1 : counts?.declaration ? 4 : memberOffset(counts, '__shared_owners_');
    if (owners < 0 || !mem.valid(block + owners, 4)) return shown;
    return `${shown} (use_count ${word(mem, block + owners) + 1})`;
}

// libc++'s variant: the alternative that its index names, found in its union of alternatives as
// the head after that many tails; 'valueless' where it holds none.
function stdVariant(mem, type, address, depth) {
    const impl = findMember(type, '__impl_');
    const base = impl && strip(impl.type);
    const [indexAt, dataAt] = base ? ['__index', '__data'].map((n) => memberOffset(base, n)) : [-1, -1];
    if (indexAt < 0 || dataAt < 0) return null;
    const indexMember = memberOf(base, '__index');
    const size = strip(indexMember.type)?.size ?? 4;
    const indexAddress = address + impl.offset + indexAt;
    mem.note(indexAddress, size);
    const view = mem.view;
    const raw =
        size === 1
            ? view.getUint8(indexAddress)
            : size === 2
              ? view.getUint16(indexAddress, true)
              : view.getUint32(indexAddress, true);
    if (raw === 2 ** (8 * size) - 1) return 'valueless';
    let union = strip(memberOf(base, '__data').type);
    let at = address + impl.offset + dataAt;
    for (let i = 0; i < raw; i++) {
        const tail = union && findMember(union, '__tail');
        if (!tail) return '?';
        at += tail.offset;
        union = strip(tail.type);
    }
    const head = union && findMember(union, '__head');
    const alternative = head && findMember(strip(head.type), '__value');
    if (!alternative) return '?';
    return value(mem, alternative.type, at + head.offset + alternative.offset, depth);
}

// A member `name` of `type` or of one of its bases, or null.
function memberOf(type, name) {
    return (
        findMember(type, name) ?? type.bases.map((b) => memberOf(strip(b.type), name)).find(Boolean) ?? null
    );
}

// libc++'s span: its elements, as many as its size says (or its extent, for a fixed one).
function stdSpan(mem, type, address, depth) {
    const data = findMember(type, '__data_');
    if (!data) return null;
    const element = strip(strip(data.type).target);
    const size = findMember(type, '__size_');
    const extent = /,\s*(\d+)UL?>$/.exec(type.name);
    const count = size ? word(mem, address + size.offset) : Number(extent?.[1] ?? 0);
    const first = word(mem, address + data.offset);
    if (!element?.size || first === 0 || count === 0) return '[]';
    if (!mem.valid(first, count * element.size)) return '?';
    return elements(mem, element, first, count, depth);
}

// libc++'s optional: its value where it has one, else std::nullopt.
function stdOptional(mem, type, address, depth) {
    const engaged = memberOffset(type, '__engaged_');
    const held = unionMember(type, '__val_');
    if (engaged < 0 || !held) return null;
    mem.note(address + engaged, 1);
    if (mem.view.getUint8(address + engaged) === 0) return 'std::nullopt';
    return value(mem, held.type, address + held.offset, depth);
}

// libc++'s string_view: its characters, as a string's.
function stdStringView(mem, type, address) {
    const [data, size] = ['__data_', '__size_'].map((n) => findMember(type, n));
    if (!data || !size) return null;
    const [at, length] = [data, size].map((m) => word(mem, address + m.offset));
    if (at === 0 && length === 0) return '""';
    return mem.valid(at, length) ? quoted(mem, at, length) : '?';
}

function libraryValue(mem, type, address, depth) {
    const name = type.name;
    for (const [pattern, member] of SHOWN_AS) {
        const m = pattern.test(name) && findMember(type, member);
        if (m) return value(mem, m.type, address + m.offset, depth);
    }
    if (/^std::optional</.test(name)) return stdOptional(mem, type, address, depth);
    if (/^std::shared_ptr</.test(name)) return stdSharedPtr(mem, type, address, depth);
    if (/^std::variant</.test(name)) return stdVariant(mem, type, address, depth);
    if (/^std::span</.test(name)) return stdSpan(mem, type, address, depth);
    if (/^std::tuple</.test(name)) return stdTuple(mem, type, address, depth);
    if (/^std::basic_string_view<char\b/.test(name)) return stdStringView(mem, type, address);
    return null;
}

function struct(mem, type, address, depth) {
    const name = type.name;
    const library = libraryValue(mem, type, address, depth);
    if (library !== null) return library;
    if (/^std::(multi)?(map|set)</.test(name) && findMember(type, '__tree_')) {
        return stdTree(mem, type, address, depth, /^std::(multi)?map</.test(name));
    }
    if (/^std::list</.test(name)) return stdList(mem, type, address, depth);
    if (/^std::forward_list</.test(name)) return stdForwardList(mem, type, address, depth);
    if (/^std::deque</.test(name) && findMember(type, '__map_')) return stdDeque(mem, type, address, depth);
    if (/^std::unordered_(multi)?(map|set)</.test(name) && findMember(type, '__table_')) {
        return stdHashTable(mem, type, address, depth, /^std::unordered_(multi)?map</.test(name));
    }
    if (/^std::string$|^std::basic_string<char\b/.test(name)) return stdString(mem, address, type.size);
    if (/^std::vector</.test(name) && findMember(type, '__begin_') && findMember(type, '__end_')) {
        return stdVector(mem, type, address, depth);
    }
    if (/^std::(stack|queue|priority_queue)</.test(name) && findMember(type, 'c')) {
        return value(mem, findMember(type, 'c').type, address + findMember(type, 'c').offset, depth);
    }
    if (type.declaration || depth > 3) return '{…}';
    const parts = [];
    for (const b of type.bases)
        parts.push(`${strip(b.type).name} ${value(mem, b.type, address + b.offset, depth + 1)}`);
    for (const member of members(type)) {
        let text;
        if (member.bitSize !== undefined) {
            mem.note(address + Math.floor(member.bitOffset / 32) * 4, 4);
            const bits = mem.view.getUint32(address + Math.floor(member.bitOffset / 32) * 4, true);
            text = String((bits >>> (member.bitOffset % 32)) & (2 ** member.bitSize - 1));
        } else {
            text = value(mem, member.type, address + member.offset, depth + 1);
        }
        parts.push(`${member.name} = ${text}`);
    }
    return `{${parts.join(', ')}}`;
}

function enumeration(mem, type, address) {
    mem.note(address, type.size);
    const raw =
        type.size === 1
            ? mem.view.getUint8(address)
            : type.size === 2
              ? mem.view.getUint16(address, true)
              : mem.view.getUint32(address, true);
    const v = type.signed && type.size === 4 ? raw | 0 : raw;
    return type.values.get(v) ?? String(v);
}

// Where a pointer points, and what is there unless that is too far in or not a value.
function pointer(mem, type, address, depth) {
    mem.note(address, 4);
    const to = mem.view.getUint32(address, true);
    const target = strip(type.target);
    if (to === 0) return 'nullptr';
    if (isChar(target)) return mem.valid(to, 1) ? `${hex(to)} ${quoted(mem, to, null)}` : hex(to);
    if (
        !target ||
        target.kind === 'void' ||
        target.kind === 'function' ||
        depth > 1 ||
        !mem.valid(to, target.size || 1)
    )
        return hex(to);
    return `${hex(to)} → ${value(mem, target, to, depth + 1)}`;
}

// An array's elements; a char array's as text, with its bytes.
function array(mem, type, address, depth) {
    const [count, ...rest] = type.counts;
    const element =
        rest.length > 0
            ? { kind: 'array', element: type.element, counts: rest, size: type.size / (count || 1) }
            : type.element;
    if (rest.length > 0 || !isChar(element)) return elements(mem, element, address, count, depth);
    const shown = Math.min(count, TEXT_LIMITS.elements);
    mem.note(address, shown);
    const bytes = Array.from(mem.bytes.subarray(address, address + shown)).join(' ');
    return `${quoted(mem, address, null)} {${bytes}${count > shown ? ' …' : ''}}`;
}

// The text of a value of `type` (stripped) at `address`.
function textOf(mem, type, address, depth) {
    switch (type.kind) {
        case 'base':
            return base(mem, type, address);
        case 'enum':
            return enumeration(mem, type, address);
        case 'pointer':
            return pointer(mem, type, address, depth);
        case 'reference':
            mem.note(address, 4);
            return value(mem, type.target, mem.view.getUint32(address, true), depth);
        case 'array':
            return array(mem, type, address, depth);
        case 'struct':
            return struct(mem, type, address, depth);
        case 'union':
            return '{…}';
        default:
            return '?';
    }
}

// An element's value, one level further in.
const value_ = (mem, type, address, depth) => value(mem, type, address, depth + 1);

// The value of a `type` at `address`, as text; depth counts how far in it is (a struct's member,
// a pointer's target), so that a long chain ends with … instead of going on.
export function value(mem, type, address, depth = 0) {
    const t = strip(type);
    if (!t || t.kind === 'void' || t.kind === 'unknown') return '?';
    if (t.size && !mem.valid(address, t.size)) return '?';
    const text = textOf(mem, t, address, depth);
    return text.length > TEXT_LIMITS.length ? text.slice(0, TEXT_LIMITS.length) + '…' : text;
}
