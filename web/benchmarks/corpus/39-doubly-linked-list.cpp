// Doubly linked list class: keeps numbers in sorted order, removes values,
// prints forwards and backwards, and frees its nodes in the destructor.
#include <iostream>

// Keeps integers in ascending order in a doubly linked list that owns its nodes. Insertion and
// removal update the links of both neighbours, or head and tail where a neighbour is missing, so
// both directions stay consistent. Copying is disabled because two lists sharing nodes would both
// delete them.
class SortedList {
    struct Node {
        int value;
        Node* prev;
        Node* next;
    };
    Node* head = nullptr;
    Node* tail = nullptr;
    int count = 0;

public:
    SortedList() = default;
    SortedList(const SortedList&) = delete;
    SortedList& operator=(const SortedList&) = delete;
    ~SortedList() {
        while (head != nullptr) {
            Node* n = head->next;
            delete head;
            head = n;
        }
    }
    // The search stops at the first node not less than the value, so a duplicate goes in front of
    // its equals.
    void insert(int value) {
        Node* node = new Node{value, nullptr, nullptr};
        Node* cur = head;
        while (cur != nullptr && cur->value < value) cur = cur->next;
        if (cur == nullptr) {  // goes at the end
            // In an empty list tail is null, and the node becomes both head and tail.
            node->prev = tail;
            if (tail)
                tail->next = node;
            else
                head = node;
            tail = node;
        } else {  // goes before cur
            node->next = cur;
            // Must happen before cur->prev is redirected to the new node, or the link to the
            // predecessor would be lost.
            node->prev = cur->prev;
            if (cur->prev)
                cur->prev->next = node;
            else
                head = node;
            cur->prev = node;
        }
        count++;
    }
    bool remove(int value) {
        for (Node* cur = head; cur != nullptr; cur = cur->next) {
            if (cur->value != value) continue;
            // A sole node has no neighbours, so head and tail both become null.
            if (cur->prev)
                cur->prev->next = cur->next;
            else
                head = cur->next;
            if (cur->next)
                cur->next->prev = cur->prev;
            else
                tail = cur->prev;
            // Returning right after the delete keeps the loop from reading the freed node's next.
            delete cur;
            count--;
            return true;
        }
        return false;
    }
    void printForward() const {
        std::cout << "forward (" << count << "):";
        for (Node* n = head; n; n = n->next) std::cout << " " << n->value;
        std::cout << "\n";
    }
    void printBackward() const {
        std::cout << "backward:";
        for (Node* n = tail; n; n = n->prev) std::cout << " " << n->value;
        std::cout << "\n";
    }
};

int main() {
    SortedList list;
    int values[] = {42, 7, 19, 88, 3, 19, 56, 1, 73, 30};
    for (int v : values) list.insert(v);
    list.printForward();
    list.printBackward();
    // 19 is stored twice, so one copy remains; 100 was never inserted and is reported as not
    // found.
    int toRemove[] = {1, 88, 19, 100, 42};
    for (int v : toRemove) {
        std::cout << "remove " << v << ": " << (list.remove(v) ? "ok" : "not found") << "\n";
    }
    list.printForward();
    list.printBackward();
    for (int v = 0; v < 100; v += 25) list.insert(v);
    list.printForward();
    return 0;
}
