// Shop inventory with std::unordered_map: applies a list of stock
// operations, rejects sales that exceed stock, and prints a report sorted
// by item name (so the output does not depend on hash order).
#include <algorithm>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

// Operations are applied in list order to a running stock count, with accepted sales also added up
// in sold. Item names are then sorted and drive the report, which reads both maps by name.
struct Operation {
    std::string item;
    int change;  // positive = delivery, negative = sale
};

int main() {
    std::unordered_map<std::string, int> stock;
    std::unordered_map<std::string, int> sold;
    std::vector<Operation> ops = {
        {"apple", 50},     {"banana", 30}, {"cherry", 200},  {"apple", -12},
        {"banana", -31},   {"date", 15},   {"cherry", -150}, {"apple", -20},
        {"elderberry", 5}, {"date", -15},  {"fig", -1},      {"banana", 40},
        {"cherry", -60},   {"apple", 10},  {"grape", 80},    {"grape", -79},
    };
    int rejected = 0;
    for (const Operation& op : ops) {
        // The first mention of an item inserts it with 0, so fig is listed even though its only
        // sale is rejected.
        int& count = stock[op.item];
        // Checked before anything changes: banana at 30 refuses -31, stays at 30, and later
        // reaches 70.
        if (count + op.change < 0) {
            std::cout << "rejected: sell " << -op.change << " " << op.item << " (only " << count
                      << " left)\n";
            rejected++;
            continue;
        }
        count += op.change;
        if (op.change < 0) sold[op.item] -= op.change;
    }
    std::vector<std::string> names;
    for (const auto& entry : stock) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    std::cout << "Item         stock  sold\n";
    int totalStock = 0;
    for (const std::string& name : names) {
        // Names must fit in 12 characters, as the subtraction is unsigned; "elderberry" gets 2
        // spaces.
        std::string padded = name + std::string(12 - name.size(), ' ');
        // count avoids inserting an entry for an unsold item.
        int s = sold.count(name) ? sold[name] : 0;
        std::cout << padded << " " << stock[name] << "     " << s << "\n";
        totalStock += stock[name];
    }
    std::cout << "items: " << stock.size() << ", units in stock: " << totalStock
              << ", rejected operations: " << rejected << "\n";
    // find leaves the map unchanged, where operator[] would add kiwi.
    auto found = stock.find("kiwi");
    std::cout << "kiwi is " << (found == stock.end() ? "not stocked" : "stocked") << "\n";
    return 0;
}
