// The sorting library: what a program may use of it. The swap it sorts with stays hidden
// in the library's own source.
#pragma once

namespace lib {

// Sorts t[0..n) in place: ascending when novekvo is true, descending when it is false.
void rendez(int* t, int n, bool novekvo);

// Writes t[0..n) on one line, each value followed by a tab.
void kiir(int const* t, int n);

// How many different values t[0..n) holds. t must be sorted, either way: equal values stand
// side by side.
int kulonbozo(int const* t, int n);

}  // namespace lib
