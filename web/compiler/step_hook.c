/* The step half of the exception and step runtime (build-runtime.mjs): what a program built to
   be stepped through does at the start of each line of its own files, and the heap as its
   allocator knows it. The steps are in step_log.c. A program has these functions only when it is
   linked with them exported (a build to step through); other programs drop them. */
#include <stddef.h>

/* The heap, as the allocator itself knows it: a build to step through is linked with
   --wrap for each function below (see the toolchain's link flags), so that the program's every
   allocation and release reaches the page with its address, its size and how it was asked for.
   The page keeps the blocks by step. A release is told before it is made, so that a delete of an
   address that is no block is said even where the allocator then traps. Other builds never
   reference these functions, and drop them. */

enum { BY_MALLOC = 0, BY_NEW = 1, BY_NEW_ARRAY = 2, BY_THROW = 3 };

__attribute__((import_module("demos"), import_name("alloc"))) void demos_alloc(void* address,
                                                                               size_t size,
                                                                               int kind);
__attribute__((import_module("demos"), import_name("free"))) void demos_free(void* address,
                                                                             int kind);

/* operator new and delete reach malloc and free: the kind they set is the one that those then
   tell, once. A new that fails and throws leaves nothing set, since malloc resets it. */
static int kind_of_alloc = BY_MALLOC;
static int kind_of_free = BY_MALLOC;

static void* allocated(void* address, size_t size) {
    int kind = kind_of_alloc;
    kind_of_alloc = BY_MALLOC;
    if (address) demos_alloc(address, size, kind);
    return address;
}

static void releasing(void* address) {
    int kind = kind_of_free;
    kind_of_free = BY_MALLOC;
    if (address) demos_free(address, kind);
}

void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* address, size_t size);
void* __real_aligned_alloc(size_t alignment, size_t size);
int __real_posix_memalign(void** out, size_t alignment, size_t size);
void __real_free(void* address);

void* __wrap_malloc(size_t size) {
    return allocated(__real_malloc(size), size);
}

void* __wrap_calloc(size_t count, size_t size) {
    return allocated(__real_calloc(count, size), count * size);
}

void* __wrap_aligned_alloc(size_t alignment, size_t size) {
    return allocated(__real_aligned_alloc(alignment, size), size);
}

int __wrap_posix_memalign(void** out, size_t alignment, size_t size) {
    int failed = __real_posix_memalign(out, alignment, size);
    allocated(failed ? NULL : *out, size);
    return failed;
}

void* __wrap_realloc(void* address, size_t size) {
    void* moved = __real_realloc(address, size);
    if (moved || size == 0) releasing(address);
    return allocated(moved, size);
}

void __wrap_free(void* address) {
    releasing(address);
    __real_free(address);
}

/* The C++ forms, by their mangled names (size_t is unsigned long here): each names its kind, unless
   a form it is called from has named one (operator new[] may call operator new), and goes on to
   the library's own, which reaches malloc or free. */
#define NEW_FORM(name, kind, params, args)                    \
    void* __real_##name params;                               \
    void* __wrap_##name params {                              \
        if (kind_of_alloc == BY_MALLOC) kind_of_alloc = kind; \
        void* address = __real_##name args;                   \
        kind_of_alloc = BY_MALLOC;                            \
        return address;                                       \
    }
#define DELETE_FORM(name, kind, params, args)               \
    void __real_##name params;                              \
    void __wrap_##name params {                             \
        if (kind_of_free == BY_MALLOC) kind_of_free = kind; \
        __real_##name args;                                 \
        kind_of_free = BY_MALLOC;                           \
    }

NEW_FORM(_Znwm, BY_NEW, (size_t size), (size))
NEW_FORM(_Znam, BY_NEW_ARRAY, (size_t size), (size))
NEW_FORM(_ZnwmRKSt9nothrow_t, BY_NEW, (size_t size, const void* tag), (size, tag))
NEW_FORM(_ZnamRKSt9nothrow_t, BY_NEW_ARRAY, (size_t size, const void* tag), (size, tag))
NEW_FORM(_ZnwmSt11align_val_t, BY_NEW, (size_t size, size_t align), (size, align))
NEW_FORM(_ZnamSt11align_val_t, BY_NEW_ARRAY, (size_t size, size_t align), (size, align))
NEW_FORM(_ZnwmSt11align_val_tRKSt9nothrow_t, BY_NEW, (size_t size, size_t align, const void* tag),
         (size, align, tag))
NEW_FORM(_ZnamSt11align_val_tRKSt9nothrow_t, BY_NEW_ARRAY,
         (size_t size, size_t align, const void* tag), (size, align, tag))

DELETE_FORM(_ZdlPv, BY_NEW, (void* address), (address))
DELETE_FORM(_ZdaPv, BY_NEW_ARRAY, (void* address), (address))
DELETE_FORM(_ZdlPvm, BY_NEW, (void* address, size_t size), (address, size))
DELETE_FORM(_ZdaPvm, BY_NEW_ARRAY, (void* address, size_t size), (address, size))
DELETE_FORM(_ZdlPvRKSt9nothrow_t, BY_NEW, (void* address, const void* tag), (address, tag))
DELETE_FORM(_ZdaPvRKSt9nothrow_t, BY_NEW_ARRAY, (void* address, const void* tag), (address, tag))
DELETE_FORM(_ZdlPvSt11align_val_t, BY_NEW, (void* address, size_t align), (address, align))
DELETE_FORM(_ZdaPvSt11align_val_t, BY_NEW_ARRAY, (void* address, size_t align), (address, align))
DELETE_FORM(_ZdlPvmSt11align_val_t, BY_NEW, (void* address, size_t size, size_t align),
            (address, size, align))
DELETE_FORM(_ZdaPvmSt11align_val_t, BY_NEW_ARRAY, (void* address, size_t size, size_t align),
            (address, size, align))

/* A thrown exception's object, which the runtime makes and frees itself. */
NEW_FORM(__cxa_allocate_exception, BY_THROW, (size_t size), (size))
DELETE_FORM(__cxa_free_exception, BY_THROW, (void* address), (address))

/* Where the stack stands now: after the program has ended, the part of the stack still in use
   holds pointers that keep blocks reachable (the page looks for leaks in the rest). */
void* demos_stack_now(void) {
    return __builtin_frame_address(0);
}
