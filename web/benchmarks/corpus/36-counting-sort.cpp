// Counting sort for 3000 exam scores between 0 and 100, followed by a
// histogram of the scores in bands of ten drawn with stars.
#include <iomanip>
#include <iostream>
#include <vector>

// Generates repeatable scores, counts how often each value occurs and rebuilds the sorted list
// from the counts, without comparing scores to order them. The same counts then give the most
// common score and the bar chart.
int main() {
    const int N = 3000;
    std::vector<int> scores(N);
    unsigned int seed = 7;
    for (int i = 0; i < N; i++) {
        int total = 0;
        for (int k = 0; k < 4; k++) {  // adding four draws makes a bell-ish shape
            seed = seed * 1664525u + 1013904223u;
            // Each draw is 0 to 25, so four add up to at most 100, the last valid index of count.
            total += static_cast<int>((seed >> 16) % 26);
        }
        scores[i] = total;
    }
    int count[101] = {0};
    for (int s : scores) count[s]++;
    std::vector<int> sorted;
    sorted.reserve(N);
    for (int value = 0; value <= 100; value++) {
        for (int c = 0; c < count[value]; c++) sorted.push_back(value);
    }
    // The order check alone would not notice missing scores.
    bool ok = sorted.size() == scores.size();
    for (std::size_t i = 1; i < sorted.size(); i++) {
        if (sorted[i - 1] > sorted[i]) ok = false;
    }
    std::cout << "sorted " << sorted.size() << " scores: " << (ok ? "ok" : "FAILED") << "\n";
    std::cout << "lowest " << sorted.front() << ", median " << sorted[N / 2] << ", highest "
              << sorted.back() << "\n";
    int mode = 0;
    for (int v = 1; v <= 100; v++) {
        // The strict > lets the lowest score win a tie.
        if (count[v] > count[mode]) mode = v;
    }
    std::cout << "most common score: " << mode << " (" << count[mode] << " times)\n";
    for (int band = 0; band <= 90; band += 10) {
        int inBand = 0;
        // The last band also takes in 100, so it spans eleven values.
        int top = (band == 90) ? 100 : band + 9;
        for (int v = band; v <= top; v++) inBand += count[v];
        std::cout << std::setw(3) << band << "-" << std::setw(3) << top << " " << std::setw(5)
                  << inBand << " ";
        // Prints one star per started group of 20: 41 scores give three stars, 0 give none.
        for (int s = 0; s < inBand; s += 20) std::cout << '*';
        std::cout << "\n";
    }
    return 0;
}
