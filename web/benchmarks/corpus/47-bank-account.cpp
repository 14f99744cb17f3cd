// Bank accounts: an Account class with deposit/withdraw that refuse bad
// amounts; commands (open, deposit, withdraw, transfer, report) are read
// from standard input one per line until the end of input.
#include <iostream>
#include <map>
#include <sstream>
#include <string>

// Holds a balance in cents and changes it only when an amount passes the checks, reporting success
// as a bool. The main loop parses each line in its own stream, finds accounts by name in a map and
// turns that bool into the printed status. Unknown commands and failed parses leave the status as
// failed.
class Account {
    std::string owner;
    long long cents = 0;
    int transactions = 0;

public:
    Account() = default;
    Account(const std::string& name, long long start) : owner(name), cents(start) {}
    bool deposit(long long amount) {
        if (amount <= 0) return false;
        cents += amount;
        transactions++;
        return true;
    }
    bool withdraw(long long amount) {
        // Refusing more than the balance means a withdrawal never takes it below zero.
        if (amount <= 0 || amount > cents) return false;
        cents -= amount;
        transactions++;
        return true;
    }
    long long balance() const { return cents; }
    int count() const { return transactions; }
};

int main() {
    std::map<std::string, Account> bank;
    std::string line;
    int lineNo = 0;
    while (std::getline(std::cin, line)) {
        lineNo++;
        std::istringstream in(line);
        std::string cmd, who, other;
        long long amount = 0;
        // Blank lines are skipped but still counted, so reported numbers match the input.
        if (!(in >> cmd)) continue;
        bool ok = false;
        // The reads must come before the lookup that uses who. Testing with count matters because
        // bank[who] would insert a missing account.
        if (cmd == "open" && in >> who >> amount && !bank.count(who)) {
            bank[who] = Account(who, amount);
            ok = true;
        } else if (cmd == "deposit" && in >> who >> amount && bank.count(who)) {
            ok = bank[who].deposit(amount);
        } else if (cmd == "withdraw" && in >> who >> amount && bank.count(who)) {
            ok = bank[who].withdraw(amount);
        } else if (cmd == "transfer" && in >> who >> other >> amount && bank.count(who) &&
                   bank.count(other)) {
            ok = bank[who].withdraw(amount);
            // Withdraw has already refused amounts of zero or less, so this deposit passes its own
            // check.
            if (ok) bank[other].deposit(amount);
        } else if (cmd == "report") {
            for (const auto& entry : bank) {
                std::cout << "  " << entry.first << ": " << entry.second.balance() << " ("
                          << entry.second.count() << " transactions)\n";
            }
            // A report prints no status line of its own.
            continue;
        }
        std::cout << "line " << lineNo << " " << (ok ? "ok:     " : "FAILED: ") << line << "\n";
    }
    long long total = 0;
    for (const auto& entry : bank) total += entry.second.balance();
    std::cout << bank.size() << " accounts hold " << total << " in total\n";
    return 0;
}
