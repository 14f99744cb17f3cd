// Caesar cipher: the first input number is the shift; each following line
// is encrypted, printed, decrypted again and checked against the original.
#include <iostream>
#include <string>

char shiftChar(char ch, int shift) {
    if (ch >= 'a' && ch <= 'z') {
        return static_cast<char>('a' + (ch - 'a' + shift + 26) % 26);
    }
    if (ch >= 'A' && ch <= 'Z') {
        return static_cast<char>('A' + (ch - 'A' + shift + 26) % 26);
    }
    return ch;
}

std::string caesar(const std::string& text, int shift) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); i++) {
        out[i] = shiftChar(out[i], shift);
    }
    return out;
}

int main() {
    int shift = 0;
    if (!(std::cin >> shift)) {
        std::cout << "no shift given\n";
        return 0;
    }
    shift %= 26;
    std::string line;
    std::getline(std::cin, line);  // rest of the first line
    int count = 0, roundTrips = 0;
    while (std::getline(std::cin, line)) {
        std::string secret = caesar(line, shift);
        std::string back = caesar(secret, -shift);
        std::cout << "plain:  " << line << "\n";
        std::cout << "cipher: " << secret << "\n";
        if (back == line) roundTrips++;
        count++;
    }
    std::cout << count << " lines, " << roundTrips << " decrypted correctly\n";
    std::string rot13 = caesar("Uryyb, Jbeyq!", 13);
    std::cout << "ROT13 check: " << rot13 << "\n";
    return 0;
}
