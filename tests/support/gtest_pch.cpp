// Gives the shared GoogleTest precompiled header a translation unit to be built with.
