// How Compare lines up the outputs of two runs, apart from the page so that it can be tested
// without one.

// The lines of two texts aligned by their longest common subsequence: [left, right] pairs,
// either side null where a line has no partner.
export function alignLines(a, b) {
    const n = a.length;
    const m = b.length;
    const common = Array.from({ length: n + 1 }, () => new Uint32Array(m + 1));
    for (let i = n - 1; i >= 0; i--) {
        for (let j = m - 1; j >= 0; j--) {
            common[i][j] =
                a[i] === b[j] ? common[i + 1][j + 1] + 1 : Math.max(common[i + 1][j], common[i][j + 1]);
        }
    }
    const rows = [];
    let i = 0;
    let j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] === b[j]) rows.push([a[i++], b[j++]]);
        else if (j < m && (i === n || common[i][j + 1] >= common[i + 1][j])) rows.push([null, b[j++]]);
        else rows.push([a[i++], null]);
    }
    // A run of lines only on the left next to a run only on the right: changed lines, paired.
    const paired = [];
    for (let k = 0; k < rows.length;) {
        const left = [];
        const right = [];
        while (k < rows.length && (rows[k][0] === null || rows[k][1] === null)) {
            if (rows[k][1] === null) left.push(rows[k][0]);
            else right.push(rows[k][1]);
            k += 1;
        }
        for (let p = 0; p < Math.max(left.length, right.length); p++)
            paired.push([left[p] ?? null, right[p] ?? null]);
        if (k < rows.length && left.length + right.length === 0) paired.push(rows[k++]);
    }
    return paired;
}
