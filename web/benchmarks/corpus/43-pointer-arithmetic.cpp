// Pointers: walks an array with pointer arithmetic, reverses it with two
// pointers, finds the maximum through a pointer, and compares swapping
// through pointers with swapping through references.
#include <iostream>

void swapByPointer(int* a, int* b) {
    int tmp = *a;
    *a = *b;
    *b = tmp;
}

void swapByReference(int& a, int& b) {
    int tmp = a;
    a = b;
    b = tmp;
}

int* findMax(int* begin, int* end) {
    int* best = begin;
    for (int* p = begin; p != end; ++p) {
        if (*p > *best) best = p;
    }
    return best;
}

void print(const char* label, const int* begin, const int* end) {
    std::cout << label << ":";
    while (begin != end) std::cout << " " << *begin++;
    std::cout << "\n";
}

int main() {
    int numbers[12] = {4, 8, 15, 16, 23, 42, 7, 1, 99, 3, 56, 11};
    int* first = numbers;
    int* last = numbers + 12;  // one past the end
    print("array", first, last);
    std::cout << "elements: " << (last - first) << "\n";
    std::cout << "third element via *(p + 2): " << *(first + 2) << "\n";

    int sum = 0;
    for (int* p = first; p < last; p++) sum += *p;
    std::cout << "sum: " << sum << "\n";

    int* big = findMax(first, last);
    std::cout << "max " << *big << " at index " << (big - first) << "\n";

    int* left = first;
    int* right = last - 1;
    while (left < right) swapByPointer(left++, right--);
    print("reversed", first, last);

    int x = 5, y = 9;
    swapByPointer(&x, &y);
    std::cout << "after pointer swap: x=" << x << " y=" << y << "\n";
    swapByReference(x, y);
    std::cout << "after reference swap: x=" << x << " y=" << y << "\n";

    int* everyOther = first;
    std::cout << "every other element:";
    for (int i = 0; i < 6; i++, everyOther += 2) std::cout << " " << *everyOther;
    std::cout << "\n";
    int** pp = &big;
    **pp = 0;  // change the max through a pointer to pointer
    print("max set to 0", first, last);
    return 0;
}
