// Insertion sort: sorts 1500 numbers (shifting, not swapping) and then a
// small array of students by name and by grade, showing stability.
#include <iostream>
#include <string>

// Runs insertion sort on integers and then twice on a small array of records. Each round lifts out
// one element, shifts those that belong after it to the right and drops it into the gap. The name
// sort must come before the grade sort, whose stability keeps equal grades in name order.
struct Student {
    std::string name;
    int grade;
};

int main() {
    const int N = 1500;
    static int a[N];
    int x = 1;
    for (int i = 0; i < N; i++) {
        // x stays below 65521, so the product is at most about 519 million and fits in a 32-bit
        // int.
        x = (x * 7919 + 13) % 65521;
        a[i] = x % 1000;
    }
    long long shifts = 0;
    for (int i = 1; i < N; i++) {
        int key = a[i];
        int j = i - 1;
        // Testing j first prevents a read of a[-1].
        while (j >= 0 && a[j] > key) {
            a[j + 1] = a[j];
            j--;
            shifts++;
        }
        // The gap is one to the right of where the loop stopped; j = -1 means index 0.
        a[j + 1] = key;
    }
    bool sorted = true;
    for (int i = 1; i < N; i++)
        if (a[i - 1] > a[i]) sorted = false;
    std::cout << "1500 numbers sorted: " << (sorted ? "yes" : "no") << " with " << shifts
              << " shifts\n";
    std::cout << "first: " << a[0] << " " << a[1] << " " << a[2] << "  last: " << a[N - 3] << " "
              << a[N - 2] << " " << a[N - 1] << "\n";

    Student s[] = {{"Maya", 85}, {"Ben", 92}, {"Lena", 78}, {"Omar", 92}, {"Ada", 85},
                   {"Chen", 60}, {"Ivy", 78}, {"Tom", 99},  {"Zoe", 85},  {"Ravi", 70}};
    const int M = sizeof(s) / sizeof(s[0]);
    for (int i = 1; i < M; i++) {  // by name
        Student key = s[i];
        int j = i - 1;
        while (j >= 0 && s[j].name > key.name) {
            s[j + 1] = s[j];
            j--;
        }
        s[j + 1] = key;
    }
    for (int i = 1; i < M; i++) {  // then by grade, high first; names stay in order
        Student key = s[i];
        int j = i - 1;
        // The strict < stops at equal grades, so Ben stays ahead of Omar at 92.
        while (j >= 0 && s[j].grade < key.grade) {
            s[j + 1] = s[j];
            j--;
        }
        s[j + 1] = key;
    }
    for (int i = 0; i < M; i++) {
        std::cout << s[i].grade << " " << s[i].name << "\n";
    }
    return 0;
}
