#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/routine/WakeList.h"

namespace engine {

// A label's text. It reads as a std::string; a write that changes it wakes whoever asked
// (WakeOnChange), so that one keeping the label up to date may sleep instead of comparing
// the text every frame.
class TextString {
public:
    TextString() = default;
    TextString(std::string s) : value_(std::move(s)) {}
    TextString(const char* s) : value_(s) {}
    TextString(const TextString& o) : value_(o.value_) {}
    TextString& operator=(const TextString& o) { return *this = o.value_; }
    TextString& operator=(std::string s) {
        if (s == value_) return *this;
        value_ = std::move(s);
        watchers_.WakeAll();
        return *this;
    }
    TextString& operator=(const char* s) { return *this = std::string(s); }
    TextString& operator+=(std::string_view s) { return *this = value_ + std::string(s); }

    operator const std::string&() const { return value_; }
    operator std::string_view() const { return value_; }
    const std::string& str() const { return value_; }
    const char* c_str() const { return value_.c_str(); }
    bool empty() const { return value_.empty(); }
    std::size_t size() const { return value_.size(); }
    std::size_t find(std::string_view s, std::size_t pos = 0) const { return value_.find(s, pos); }
    std::string::const_iterator begin() const { return value_.begin(); }
    std::string::const_iterator end() const { return value_.end(); }
    void clear() { *this = std::string(); }

    // Wakes c at the next write that changes the text, once.
    void WakeOnChange(Component* c) { watchers_.Add(c); }

    friend bool operator==(const TextString& a, const TextString& b) { return a.value_ == b.value_; }
    friend bool operator==(const TextString& a, const std::string& b) { return a.value_ == b; }
    friend bool operator==(const TextString& a, const char* b) { return a.value_ == b; }
    friend std::string operator+(const TextString& a, const std::string& b) { return a.value_ + b; }
    friend std::string operator+(const std::string& a, const TextString& b) { return a + b.value_; }
    friend std::string operator+(const TextString& a, const char* b) { return a.value_ + b; }
    friend std::string operator+(const char* a, const TextString& b) { return a + b.value_; }
    friend std::ostream& operator<<(std::ostream& os, const TextString& t) { return os << t.value_; }

private:
    std::string value_;
    WakeList watchers_;
};

}  // namespace engine
