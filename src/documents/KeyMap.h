#pragma once

#include <span>

namespace cellstore {

// The keys a document screen hands to its document.
enum class DocKey { Enter, Left, Up, Plus, Escape };

// A key that moves the cursor from one box to another.
template <typename Box> struct KeyMove {
    Box from;
    DocKey key;
    Box to;
};

// A key that sets the document to work (a lookup, storing a line, ...).
template <typename Box, typename Document> struct KeyAction {
    Box from;
    DocKey key;
    void (*act)(Document& document, Box from);
};

// Looks `key` in `box` up in the document's two tables: an action runs, a
// move sets `focus`. False when the key means nothing there (it is typed).
template <typename Box, typename Document>
bool dispatchKey(std::span<const KeyMove<Box>> moves,
                 std::span<const KeyAction<Box, Document>> actions, Document& document, Box box,
                 DocKey key, Box& focus) {
    for (const KeyAction<Box, Document>& a : actions) {
        if (a.from == box && a.key == key) {
            a.act(document, box);
            return true;
        }
    }
    for (const KeyMove<Box>& m : moves) {
        if (m.from == box && m.key == key) {
            focus = m.to;
            return true;
        }
    }
    return false;
}

} // namespace cellstore
