#pragma once
// InternedName: a name kept once for the whole program and shared by every holder. Scene objects
// are named by their templates, so thousands of list entries carry the same few names; each holds
// one pointer instead of its own copy.
//
// Rules:
// 1. Interned texts stay for the rest of the run, so only names from the program's own
//    templates belong here, never text that grows with outside input.
// 2. Any thread may intern (the pool is locked); the texts never move once made.
#include <string>
#include <string_view>

namespace engine {

class InternedName {
public:
    InternedName() = default;
    InternedName(std::string_view text) : text_(Intern(text)) {}
    InternedName(const std::string& text) : InternedName(std::string_view(text)) {}
    InternedName(const char* text) : InternedName(std::string_view(text)) {}

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }
    bool empty() const { return text_->empty(); }

    friend bool operator==(const InternedName& a, const InternedName& b) { return a.text_ == b.text_; }
    friend bool operator==(const InternedName& a, std::string_view b) { return *a.text_ == b; }
    friend bool operator==(const InternedName& a, const char* b) { return *a.text_ == b; }
    friend bool operator==(const InternedName& a, const std::string& b) { return *a.text_ == b; }

private:
    static const std::string* Intern(std::string_view text);
    static const std::string kEmpty;
    const std::string* text_ = &kEmpty;
};

}  // namespace engine
