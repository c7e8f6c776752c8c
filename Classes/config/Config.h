#pragma once
// Config<T>: one configuration table, the rows of one member of the
// configuration document in document order. The table owns its rows.
// Lookups scan from the first row; rows with the same id all stay, and the
// single-row lookups find the first of them.
#include <vector>

#include "config/BaseConfig.h"
#include "utils/JSONNode.h"

template <class T>
class Config : public BaseConfig {
public:
    Config() = default;
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // Deletes every row, then appends one row per element, in order.
    void init(const JSONNode& rows) override {
        clearRows();
        _items.reserve(rows.size());
        for (auto it = rows.begin(); it != rows.end(); ++it) _items.push_back(T::create(*it));
    }

    // For each element in order: a row with the same key is removed (later
    // rows move up); then, unless the element's "validate" is 0, the new row
    // goes to the end. So "validate": 0 deletes a row, and any other value
    // (or none) replaces it, the replacement becoming the last row.
    void update(const JSONNode& rows) override {
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            const JSONNode element = *it;
            int validate = -1;
            if (element.type() == JSON_NODE) {
                auto v = element.find("validate");
                if (v != element.end()) validate = (*v).as_int();
            }
            T* row = T::create(element);
            for (auto existing = _items.begin(); existing != _items.end(); ++existing) {
                if ((*existing)->isSameKey(row)) {
                    delete *existing;
                    _items.erase(existing);
                    break;
                }
            }
            if (validate != 0) {
                _items.push_back(row);
            } else {
                delete row;
            }
        }
    }

    void dump(JSONNode& out) const override {
        for (const T* row : _items) {
            JSONNode object(JSON_NODE);
            row->dump(object);
            out.push_back(object);
        }
    }

    void onDataPrepared() override {}

    // The row at that position; none for an index outside the table.
    T* getItem(int index) const {
        if (index < 0 || index >= static_cast<int>(_items.size())) return nullptr;
        return _items[static_cast<size_t>(index)];
    }

    // The first row whose id is `id`; none when there is none.
    T* getItemByConfigId(int id) const {
        for (T* row : _items) {
            if (row->getConfigId() == id) return row;
        }
        return nullptr;
    }

    // Every row whose id is `id`, in table order (empty when there is none);
    // the rows stay the table's.
    std::vector<T*> getItemsByConfigId(int id) const {
        std::vector<T*> result;
        for (T* row : _items) {
            if (row->getConfigId() == id) result.push_back(row);
        }
        return result;
    }

    // Every row, in table order.
    const std::vector<T*>& getItems() const { return _items; }
    int getCount() const { return static_cast<int>(_items.size()); }

protected:
    // Tables live until the process ends; their rows go with them.
    ~Config() { clearRows(); }

private:
    void clearRows() {
        for (T* row : _items) delete row;
        _items.clear();
    }

    std::vector<T*> _items;
};
