/*
 * Loads the C and C++ sources below a folder and cuts them into words with line numbers, so that
 * tests can check rules on the code itself. ReadTree() walks the folders and passes each file
 * through WithoutComments(); Identifiers() then works on that text. Comments are overwritten with
 * blanks and their line breaks kept, so the lines counted later are those of the file on disk.
 */
#include "SourceTree.h"

#include <windows.h>

#include <string.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace sourcetree {

namespace {

// The name must be longer than the ending, so a file called just ".h" does not count. Case
// matters: "A.CPP" is passed over.
bool IsSourceName(const std::string& name)
{
    for (const char* ending : {".c", ".cpp", ".h", ".inl"}) {
        const size_t n = strlen(ending);
        if (name.size() > n && name.compare(name.size() - n, n, ending) == 0)
            return true;
    }
    return false;
}

// below is the path from root, empty at the top, and it grows by one folder with each recursion.
void Walk(const std::string& root, const std::string& below, std::vector<SourceFile>* out)
{
    const std::string folder = below.empty() ? root : root + "\\" + below;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    // A folder that cannot be opened adds nothing and reports nothing, so a caller has to check
    // that it got files at all.
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        // Following these two entries would walk the same folders without end.
        if (name == "." || name == "..")
            continue;
        const std::string relative = below.empty() ? name : below + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            Walk(root, relative, out);
        } else if (IsSourceName(name)) {
            std::ifstream file(root + "\\" + relative, std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            std::string path = relative;
            // Forward slashes let tests compare with paths such as "api/Frame.cpp".
            std::replace(path.begin(), path.end(), '\\', '/');
            out->push_back(SourceFile{path, WithoutComments(text.str())});
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

bool IsWordStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsWordChar(char c)
{
    return IsWordStart(c) || (c >= '0' && c <= '9');
}

}  // namespace

std::vector<SourceFile> ReadTree(const std::string& folder)
{
    std::string root = folder;
    std::replace(root.begin(), root.end(), '/', '\\');
    std::vector<SourceFile> files;
    Walk(root, "", &files);
    // The search promises no order; sorting keeps the reports the same from run to run.
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

std::string WithoutComments(const std::string& text)
{
    std::string out = text;
    size_t i = 0;
    while (i < out.size()) {
        const char c = out[i];
        if (c == '"' || c == '\'') {  // a literal, escapes included
            // A line break ends the literal too, so a stray quote does not swallow the lines after
            // it. Skipping the character behind a backslash keeps \" from closing the string.
            for (++i; i < out.size() && out[i] != c && out[i] != '\n'; ++i)
                if (out[i] == '\\')
                    ++i;
            ++i;
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            for (; i < out.size() && out[i] != '\n'; ++i)
                out[i] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            for (; i < out.size() && !(out[i] == '*' && i + 1 < out.size() && out[i + 1] == '/'); ++i)
                if (out[i] != '\n')
                    out[i] = ' ';
            // Blanks the closing star and slash, where the loop above stopped; the bound covers a
            // comment that runs to the end of the text.
            for (int k = 0; k < 2 && i < out.size(); ++k)
                out[i++] = ' ';
        } else {
            ++i;
        }
    }
    return out;
}

std::vector<Word> Identifiers(const std::string& code)
{
    std::vector<Word> words;
    int line = 1;
    for (size_t i = 0; i < code.size();) {
        if (code[i] == '\n') {
            ++line;
            ++i;
        } else if (IsWordStart(code[i])) {
            const size_t start = i;
            while (i < code.size() && IsWordChar(code[i]))
                ++i;
            words.push_back(Word{code.substr(start, i - start), line});
        } else if (code[i] >= '0' && code[i] <= '9') {
            // Takes a number with its letters, so 0x1F or 10u leaves no word such as x1F or u
            // behind.
            while (i < code.size() && IsWordChar(code[i]))
                ++i;
        } else {
            ++i;
        }
    }
    return words;
}

// Paths must match exactly, and both lists keep the order of files.
void SplitOff(const std::vector<SourceFile>& files, const std::string& path, std::vector<SourceFile>* one,
              std::vector<SourceFile>* rest)
{
    for (const SourceFile& file : files)
        (file.path == path ? one : rest)->push_back(file);
}

std::string Listed(const std::vector<std::string>& places)
{
    std::string text;
    for (const std::string& place : places)
        text += "  " + place + "\n";
    return text;
}

}  // namespace sourcetree
