/* The tag that WebAssembly's throw and catch instructions name for C++ exceptions. Emscripten's
   JavaScript defines it; a WASI program has no such host, so it is defined here, once, for the
   exception and step runtime and every program to share. */
__asm__(".globl __cpp_exception\n.tagtype __cpp_exception i32\n__cpp_exception:\n");
