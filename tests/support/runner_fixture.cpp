// A tiny program for the console runner's own tests. The first input line picks what it does.
#include <unistd.h>
#include <chrono>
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
    if (mode == "slow") {  // silent for a while before its prompt, as a slow start is
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        std::cout << "Nyomj Entert" << std::flush;
        std::cin.get();
        return 0;
    }
    if (mode == "wait-copy") {  // waits in a read of a copy of standard input, as under Wine
        std::cout << "Nyomj Entert" << std::flush;
        char key;
        return read(dup(0), &key, 1) == 1 ? 0 : 1;
    }
    if (mode == "crlf") {  // line ends as a Windows text-mode stream writes them, in two pieces
        std::cout << "egy\r\nketto\r\r\n\r" << std::flush;
        std::cerr << "hiba\r\n" << std::flush;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::cout << "\nharom\r\n" << std::flush;
        return 0;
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
