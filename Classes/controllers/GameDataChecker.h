#pragma once
// The repair of a loaded save document against the current configuration:
// not written yet. check() is only recorded in the CallJournal, with the
// document's plain coin count, so that callers can see they hand it the
// unmasked document.

class GameDocument;

class GameDataChecker {
public:
    void check(GameDocument* document);
};
