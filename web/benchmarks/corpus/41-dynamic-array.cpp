// A growable int array class with new[]/delete[]: doubles its capacity
// when full, follows the rule of three (copy constructor and assignment),
// and is exercised with 1000 pushes, copies and removals.
#include <iostream>

// Owns one heap block and tracks how many of its slots are in use; pushing, removing and indexing
// all work on that block. Copy construction and assignment allocate a block of their own, so a
// write to one array does not show in another. The main function relies on this when it changes b
// and c and then prints all three.
class IntArray {
    int* data;
    int size;
    int capacity;

public:
    // Capacity starts at 1 because push grows by doubling, and doubling 0 would leave no room.
    IntArray() : data(new int[1]), size(0), capacity(1) {}
    IntArray(const IntArray& other)
        : data(new int[other.capacity]), size(other.size), capacity(other.capacity) {
        for (int i = 0; i < size; i++) data[i] = other.data[i];
    }
    IntArray& operator=(const IntArray& other) {
        if (this == &other) return *this;
        // Allocating and filling the new block before freeing the old one leaves this array intact
        // if new throws.
        int* fresh = new int[other.capacity];
        for (int i = 0; i < other.size; i++) fresh[i] = other.data[i];
        delete[] data;
        data = fresh;
        size = other.size;
        capacity = other.capacity;
        return *this;
    }
    ~IntArray() { delete[] data; }

    void push(int value) {
        // Capacities run 1, 2, 4 and so on, so 1000 pushes grow the block ten times and end at
        // 1024.
        if (size == capacity) {
            int* bigger = new int[capacity * 2];
            for (int i = 0; i < size; i++) bigger[i] = data[i];
            delete[] data;
            data = bigger;
            capacity *= 2;
            std::cout << "  grew to capacity " << capacity << "\n";
        }
        data[size++] = value;
    }
    void removeAt(int index) {
        for (int i = index; i < size - 1; i++) data[i] = data[i + 1];
        size--;
    }
    int& operator[](int i) { return data[i]; }
    int length() const { return size; }
    int room() const { return capacity; }
};

int main() {
    IntArray a;
    for (int i = 0; i < 1000; i++) a.push(i * i % 997);
    std::cout << "length " << a.length() << ", capacity " << a.room() << "\n";
    IntArray b = a;  // copy constructor
    b[0] = -1;
    IntArray c;
    c = b;  // copy assignment
    IntArray& alias = c;
    c = alias;  // self assignment must be safe
    // Each call shifts the rest down one slot, so c loses its first ten values and c[0] becomes
    // 100, pushed for i = 10.
    for (int i = 0; i < 10; i++) c.removeAt(0);
    std::cout << "a[0] = " << a[0] << ", b[0] = " << b[0] << ", c[0] = " << c[0] << "\n";
    std::cout << "lengths: " << a.length() << " " << b.length() << " " << c.length() << "\n";
    long long sum = 0;
    for (int i = 0; i < a.length(); i++) sum += a[i];
    std::cout << "sum of a: " << sum << "\n";
    int evens = 0;
    for (int i = 0; i < c.length(); i++)
        if (c[i] % 2 == 0) evens++;
    std::cout << "even values in c: " << evens << "\n";
    return 0;
}
