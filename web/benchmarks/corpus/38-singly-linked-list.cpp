// Singly linked list with new/delete: push to front and back, remove a
// value, reverse in place, print, and free every node at the end.
#include <iostream>

// Builds, edits, reverses and frees a chain of heap nodes that ends in a null link. Functions that
// can change the first node take the head by reference, and a null head is a valid empty list. No
// object owns the nodes, so the caller must run freeAll, which leaves the head null.
struct Node {
    int value;
    Node* next;
};

void pushFront(Node*& head, int value) {
    // The old head is read before the assignment, so it becomes the new node's successor.
    head = new Node{value, head};
}

void pushBack(Node*& head, int value) {
    Node* node = new Node{value, nullptr};
    if (head == nullptr) {
        head = node;
        return;
    }
    // Walks the whole list, so each append takes time proportional to its length.
    Node* cur = head;
    while (cur->next != nullptr) cur = cur->next;
    cur->next = node;
}

bool removeFirst(Node*& head, int value) {
    // link points at the pointer leading to the current node, either head or a next field, so
    // removing the first node needs no special case.
    Node** link = &head;
    while (*link != nullptr) {
        if ((*link)->value == value) {
            Node* doomed = *link;
            *link = doomed->next;
            delete doomed;
            return true;
        }
        link = &(*link)->next;
    }
    return false;
}

void reverse(Node*& head) {
    Node* prev = nullptr;
    while (head != nullptr) {
        // Saved because the next line overwrites it. For 10 -> 20, the first round leaves prev at
        // 10 and head at 20.
        Node* next = head->next;
        head->next = prev;
        prev = head;
        head = next;
    }
    head = prev;
}

void print(const char* label, const Node* head) {
    std::cout << label << ":";
    int count = 0;
    for (const Node* p = head; p != nullptr; p = p->next) {
        std::cout << " " << p->value;
        count++;
    }
    std::cout << "  (" << count << " nodes)\n";
}

void freeAll(Node*& head) {
    int freed = 0;
    while (head != nullptr) {
        // Must be read before the node is deleted.
        Node* next = head->next;
        delete head;
        head = next;
        freed++;
    }
    std::cout << "freed " << freed << " nodes\n";
}

int main() {
    Node* list = nullptr;
    for (int i = 1; i <= 5; i++) pushBack(list, i * 10);
    for (int i = 1; i <= 3; i++) pushFront(list, -i);
    print("built", list);
    std::cout << "remove 30: " << (removeFirst(list, 30) ? "done" : "missing") << "\n";
    std::cout << "remove -3: " << (removeFirst(list, -3) ? "done" : "missing") << "\n";
    std::cout << "remove 99: " << (removeFirst(list, 99) ? "done" : "missing") << "\n";
    print("after removals", list);
    reverse(list);
    print("reversed", list);
    long long sum = 0;
    for (Node* p = list; p != nullptr; p = p->next) sum += p->value;
    std::cout << "sum of values: " << sum << "\n";
    freeAll(list);
    print("empty", list);
    return 0;
}
