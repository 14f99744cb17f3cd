// DinPtrTomb<T, N>: a container of pointers to heap objects that it owns. It grows by N slots
// when full, lets its user walk the occupied slots with an internal cursor, and stops the
// program with a message when a slot index is out of range.
#pragma once

#include <cstdlib>
#include <iostream>

template <class T, int N>
class DinPtrTomb {
    T** slots;   // `size` entries; a null entry is an empty slot
    int size;    // number of slots, not of elements
    int cursor;  // slot index of the walk, always 0 .. size - 1

    [[noreturn]] void error(const char* msg) {
        std::cerr << "DinPtrTomb hiba:" << msg << std::endl;
        std::exit(1);  // deliberately leaves the container alive: the whole program stops
    }

public:
    DinPtrTomb() : slots(new T*[N]()), size(N), cursor(0) {}

    ~DinPtrTomb() {
        for (int i = 0; i < size; ++i) delete slots[i];
        delete[] slots;
    }

    // Two containers owning the same elements would delete them twice.
    DinPtrTomb(const DinPtrTomb&) = delete;
    DinPtrTomb& operator=(const DinPtrTomb&) = delete;

    // Stores p in the lowest empty slot, growing by N slots when there is none.
    int add(T* p) {
        for (int i = 0; i < size; ++i) {
            if (slots[i] == nullptr) {
                slots[i] = p;
                return i;
            }
        }
        T** grown = new T*[size + N]();                      // every new slot starts empty
        for (int i = 0; i < size; ++i) grown[i] = slots[i];  // elements keep their indices
        grown[size] = p;
        delete[] slots;
        slots = grown;
        int first_new = size;
        size += N;
        return first_new;
    }

    // Moves the cursor to the first occupied slot, or to the last slot if none is occupied.
    void reset() {
        cursor = 0;
        while (slots[cursor] == nullptr && cursor < size - 1) ++cursor;
    }

    T* current() { return slots[cursor]; }

    // Moves to the next occupied slot; null at the end, with the cursor on the last slot.
    T* next() {
        while (cursor < size - 2) {
            ++cursor;
            if (slots[cursor] != nullptr) return slots[cursor];
        }
        return nullptr;
    }

    int index() { return cursor; }

    T* operator[](int i) {
        if (i < 0 || i >= size) error("operator[] -- index hibas!");
        return slots[i];
    }

    // Deletes the element in slot i: 1 if there was one, 0 if the slot was empty.
    int remove(int i) {
        if (i < 0 || i >= size) error("a torlesi index hibas!");
        if (slots[i] == nullptr) return 0;
        delete slots[i];
        slots[i] = nullptr;
        return 1;
    }
};
