// Binary search tree with raw pointers: inserts 25 keys, prints in-order
// and pre-order traversals, height and lookups, deletes some keys
// (including ones with two children) and frees the tree recursively.
#include <iostream>

// Exercises a binary search tree with unique keys, smaller ones to the left. Insertion and removal
// return the subtree's root, which the caller must store because that node may be new or deleted.
// Nothing is rebalanced, so the depth depends on insertion order.
struct Node {
    int key;
    Node* left = nullptr;
    Node* right = nullptr;
    explicit Node(int k) : key(k) {}
};

Node* insert(Node* root, int key) {
    if (root == nullptr) return new Node(key);
    // An equal key matches neither branch, so duplicates are ignored.
    if (key < root->key)
        root->left = insert(root->left, key);
    else if (key > root->key)
        root->right = insert(root->right, key);
    return root;
}

Node* remove(Node* root, int key) {
    if (root == nullptr) return nullptr;
    if (key < root->key) {
        root->left = remove(root->left, key);
        return root;
    }
    if (key > root->key) {
        root->right = remove(root->right, key);
        return root;
    }
    if (root->left == nullptr || root->right == nullptr) {
        // For a leaf both links are null, so child is null and the parent's link is cleared.
        Node* child = root->left ? root->left : root->right;
        delete root;
        return child;
    }
    // The smallest key on the right exceeds every key on the left, so it can replace the removed
    // key without breaking the order.
    Node* successor = root->right;
    while (successor->left) successor = successor->left;
    root->key = successor->key;
    // The successor has no left child, so this call ends in the simpler case above.
    root->right = remove(root->right, successor->key);
    return root;
}

bool contains(const Node* root, int key) {
    while (root && root->key != key) root = key < root->key ? root->left : root->right;
    return root != nullptr;
}

int height(const Node* root) {
    // An empty tree has height 0, a single node 1.
    if (!root) return 0;
    int l = height(root->left), r = height(root->right);
    return 1 + (l > r ? l : r);
}

void inOrder(const Node* n) {
    if (n) {
        inOrder(n->left);
        std::cout << " " << n->key;
        inOrder(n->right);
    }
}
void preOrder(const Node* n) {
    if (n) {
        std::cout << " " << n->key;
        preOrder(n->left);
        preOrder(n->right);
    }
}

int freeTree(Node* n) {
    if (!n) return 0;
    // Both subtrees must be freed first, because the links are gone once the node is deleted.
    int count = freeTree(n->left) + freeTree(n->right) + 1;
    delete n;
    return count;
}

int main() {
    Node* root = nullptr;
    int key = 50;
    for (int i = 0; i < 25; i++) {
        root = insert(root, key);
        // Yields 50, 67, 94, 31 and so on, with no repeats in the 25 rounds.
        key = (key * 31 + 17) % 100;
    }
    std::cout << "in-order:";
    inOrder(root);
    std::cout << "\n";
    std::cout << "pre-order:";
    preOrder(root);
    std::cout << "\n";
    std::cout << "height: " << height(root) << "\n";
    for (int k : {17, 50, 64, 99})
        std::cout << "contains " << k << "? " << (contains(root, k) ? "yes" : "no") << "\n";
    // Removing 50 copies 51 into the root node; 17 is not in the tree, so removing it changes
    // nothing.
    for (int k : {50, 2, 67, 99, 17}) {
        root = remove(root, k);
        std::cout << "after removing " << k << ":";
        inOrder(root);
        std::cout << "\n";
    }
    std::cout << "root is now " << root->key << ", height " << height(root) << "\n";
    // root dangles after this call, so its key and height are printed first.
    std::cout << "freed " << freeTree(root) << " nodes\n";
    return 0;
}
