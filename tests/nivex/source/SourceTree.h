// The library's own sources, read by the tests that hold rules about the
// code itself: every file below a folder, its text without comments.
#pragma once

#include <string>
#include <vector>

namespace sourcetree {

struct SourceFile {
    std::string path;  // below the folder read, with forward slashes
    std::string code;  // the text with its comments blanked (lines kept)
};

// The C and C++ files (.c, .cpp, .h, .inl) below folder, in a stable order.
std::vector<SourceFile> ReadTree(const std::string& folder);

// The text with // and /* */ comments replaced by spaces; string and
// character literals are kept as they are.
std::string WithoutComments(const std::string& text);

// The identifiers of the code in order of appearance, with the line of each.
struct Word {
    std::string text;
    int line;
};
std::vector<Word> Identifiers(const std::string& code);

// The files split in two: the one at path (forward slashes, below the
// folder read) into *one, every other into *rest.
void SplitOff(const std::vector<SourceFile>& files, const std::string& path, std::vector<SourceFile>* one,
              std::vector<SourceFile>* rest);

// Places found by a rule, one to a line and indented, for a failure message.
std::string Listed(const std::vector<std::string>& places);

}  // namespace sourcetree
