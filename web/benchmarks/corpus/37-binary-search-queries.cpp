// Binary search queries: builds the sorted list of primes below 10000, then
// reads numbers from standard input and, for each, reports whether it is
// prime (iterative binary search) and where it would be inserted,
// cross-checking with std::lower_bound.
#include <algorithm>
#include <iostream>
#include <vector>

int lowerBound(const std::vector<int>& v, int target, int& steps) {
    int lo = 0, hi = static_cast<int>(v.size());
    steps = 0;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        steps++;
        if (v[mid] < target)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int main() {
    std::vector<int> primes;
    for (int n = 2; n < 10000; n++) {
        bool prime = true;
        for (int p : primes) {
            if (p * p > n) break;
            if (n % p == 0) {
                prime = false;
                break;
            }
        }
        if (prime) primes.push_back(n);
    }
    std::cout << primes.size() << " primes below 10000\n";
    int query, answered = 0, agree = 0;
    while (std::cin >> query) {
        int steps = 0;
        int pos = lowerBound(primes, query, steps);
        int stdPos = static_cast<int>(std::lower_bound(primes.begin(), primes.end(), query) -
                                      primes.begin());
        if (pos == stdPos) agree++;
        answered++;
        std::cout << query << ": ";
        if (pos < static_cast<int>(primes.size()) && primes[pos] == query) {
            std::cout << "prime number " << pos + 1;
        } else if (pos < static_cast<int>(primes.size())) {
            std::cout << "not prime, next prime is " << primes[pos];
        } else {
            std::cout << "beyond the table";
        }
        std::cout << " (" << steps << " steps)\n";
    }
    std::cout << answered << " queries, " << agree << " agree with std::lower_bound\n";
    return 0;
}
