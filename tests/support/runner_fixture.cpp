// A tiny program for the console runner's own tests. The first input line picks what it does.
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

int main() {
    std::string mode;
    std::getline(std::cin, mode);
    if (mode == "echo") {  // copies the rest of the input, reports on stderr, exits with 3
        std::string rest((std::istreambuf_iterator<char>(std::cin)),
                         std::istreambuf_iterator<char>());
        std::cout << rest;
        std::cerr << "read " << rest.size() << '\n';
        return 3;
    }
    if (mode == "wait") {  // a prompt without line end, then the final wait for a key
        std::cout << "Nyomj Entert" << std::flush;
        std::cin.get();
        std::cout << "vege\n";
        return -1;
    }
    if (mode == "hang") {  // never reads again and never ends
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (mode == "abort") std::abort();
    if (mode == "env") {  // shows a variable that only a launcher sets
        const char* mark = std::getenv("RUNNER_MARK");
        std::cout << (mark ? mark : "none") << '\n';
    }
    return 0;
}
