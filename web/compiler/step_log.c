/* The steps of a program built to be stepped through, recorded by the program itself. The stepper
   puts a call to demos_step_at at the start of each line of the program's own files (a place),
   with the place's index, the frame base of the function it is in, its line (a number for each
   line of each file) and its function (times 2, plus 1 for a function that keeps no frame of its
   own). A call costs a few instructions: it tells which call of which function the place is in,
   from the frame bases alone, and whether it is a new step or further into the last one, and logs
   each new step and each new call in the program's own memory. It answers how many places on the
   program is to call it next: 1 while it records; once it records no more (past its limit, or in a
   replay, which only looks for one place), as many as there are to the entry that the page asked
   for, which the program counts down by itself. The program calls the page only when a log is
   full, or at the entry that the page asked for (now and then, so that the page can answer while
   the program runs); the page reads the logs and empties them. When the page answers that call
   with a value other than 0, the program stops where it is, by a trap, which no handler of the
   program catches: the page runs a program again to a step's entry, to read its memory there. */

enum { LOG_STEPS = 4096, LOG_CALLS = 4096, PASSED_MAX = 256, DEPTH_MAX = 1 << 16 };

/* What the page reads and sets, in words, in this order. */
struct step_log {
    unsigned limit;      /* steps to record at most (the page sets it) */
    unsigned call_at;    /* the entry at which the program calls the page (the page sets it) */
    unsigned entries;    /* the places passed so far, each step's further places on its line too */
    unsigned count;      /* the steps recorded so far */
    unsigned calls;      /* the calls recorded so far */
    unsigned steps_used; /* steps in the log that the page has not read */
    unsigned calls_used; /* calls in the log that the page has not read */
    unsigned stopped;    /* 1 once the limit is reached, 2 where the calls went too deep */
    unsigned skipped;    /* the places that the program counts down before its next call */
    unsigned at_place;   /* the place and frame base of the entry that called the page */
    unsigned at_base;
    /* each step: its place, its call, its entry */
    unsigned step_place[LOG_STEPS], step_call[LOG_STEPS], step_entry[LOG_STEPS];
    /* each call: its function, its frame base, its caller (a call, or -1), its depth (0 for the
       outermost), the caller's step that made it (or -1), and its first step */
    unsigned call_func[LOG_CALLS], call_base[LOG_CALLS], call_parent[LOG_CALLS],
        call_depth[LOG_CALLS], call_caller_step[LOG_CALLS], call_first_step[LOG_CALLS];
    /* The program's own, all in this struct so that the page can tell where its numbers are
       (none of them is a pointer to the heap). The calls under way, outermost first: their frame
       bases, functions, numbers and last steps. */
    unsigned active_base[DEPTH_MAX], active_func[DEPTH_MAX], active_call[DEPTH_MAX],
        active_last[DEPTH_MAX];
    unsigned depth;
    /* The last step's line, and the places that it has passed on that line: a place of that line
       not among them is further into the same step (after a call in it, or the test of a loop
       that its line's end jumped back to); one among them is the line run again, a new step (a
       loop's next turn on one line). */
    unsigned last_line; /* plus 1: 0 before the first step */
    unsigned passed[PASSED_MAX];
    unsigned passed_count;
};

/* All 0 as the program starts: nothing is recorded until the page sets the limit. */
static struct step_log step_log;

#ifdef __wasm__
__attribute__((import_module("demos"), import_name("steps"))) int demos_steps(void);
#else
int demos_steps(void); /* a native test's own */
#endif

static void call_page(void) {
    if (demos_steps()) __builtin_trap();
    /* A page that read nothing: the logs start again. */
    if (step_log.steps_used >= LOG_STEPS || step_log.calls_used >= LOG_CALLS) {
        step_log.steps_used = 0;
        step_log.calls_used = 0;
    }
}

/* The call (its place among those under way) that a place of `func` with frame base `base` is
   in: one under way that a return or an exception went back to, or a new one. The stack grows
   down: a call above (at a higher address than) the innermost is its caller, and one at the same
   address is the same call or a call of a function that keeps no frame of its own. DEPTH_MAX
   where the calls are too deep to follow. */
static unsigned call_for(unsigned base, unsigned func, unsigned frameless) {
    int k = (int)step_log.depth - 1;
    while (k >= 0) {
        if (step_log.active_base[k] < base) {
            k--;
        } else if (step_log.active_base[k] == base) {
            if (step_log.active_func[k] == func) {
                step_log.depth = (unsigned)k + 1;
                return (unsigned)k;
            }
            if (frameless) break;
            k--;
        } else {
            break;
        }
    }
    unsigned at = (unsigned)(k + 1);
    if (at >= DEPTH_MAX) return DEPTH_MAX;
    unsigned n = step_log.calls_used++;
    step_log.call_func[n] = func;
    step_log.call_base[n] = base;
    step_log.call_parent[n] = k >= 0 ? step_log.active_call[k] : 0xffffffffu;
    step_log.call_depth[n] = at;
    step_log.call_caller_step[n] = k >= 0 ? step_log.active_last[k] : 0xffffffffu;
    step_log.call_first_step[n] = step_log.count;
    step_log.active_base[at] = base;
    step_log.active_func[at] = func;
    step_log.active_call[at] = step_log.calls++;
    step_log.depth = at + 1;
    return at;
}

/* How many places on the program is to call again: at the entry that the page asked for, once
   nothing is recorded. */
static unsigned next_call(unsigned entry) {
    const struct step_log* log = &step_log;
    if (!log->stopped && log->count < log->limit) return 1;
    unsigned gap = log->call_at - entry;
    return gap > 0 && gap < 0x40000000u ? gap : 0x40000000u;
}

unsigned demos_step_at(unsigned place, unsigned base, unsigned line, unsigned func) {
    struct step_log* log = &step_log;
    log->entries += log->skipped;
    log->skipped = 0;
    unsigned entry = log->entries++;
    if (entry == log->call_at) {
        log->at_place = place;
        log->at_base = base;
        call_page();
    }
    unsigned next = next_call(entry);
    if (next > 1) {
        log->skipped = next - 1;
        return next;
    }
    unsigned k = log->depth - 1;
    if (log->depth > 0 && log->active_base[k] == base && log->active_func[k] == func >> 1) {
        if (line + 1 == log->last_line) {
            unsigned i = 0;
            while (i < log->passed_count && log->passed[i] != place) i++;
            if (i == log->passed_count) {
                if (log->passed_count < PASSED_MAX) log->passed[log->passed_count++] = place;
                return 1; /* further into the same step */
            }
        }
    } else {
        k = call_for(base, func >> 1, func & 1);
        if (k == DEPTH_MAX) {
            log->stopped = 2;
            return 1;
        }
    }
    unsigned step = log->count++;
    log->active_last[k] = step;
    log->last_line = line + 1;
    log->passed[0] = place;
    log->passed_count = 1;
    unsigned n = log->steps_used++;
    log->step_place[n] = place;
    log->step_call[n] = log->active_call[k];
    log->step_entry[n] = entry;
    if (log->count >= log->limit) log->stopped = 1;
    if (log->steps_used >= LOG_STEPS || log->calls_used >= LOG_CALLS) call_page();
    return 1;
}

/* Where the log is, and its size, for the page. */
struct step_log* demos_step_log(void) {
    return &step_log;
}

unsigned demos_step_log_size(void) {
    return sizeof step_log;
}
