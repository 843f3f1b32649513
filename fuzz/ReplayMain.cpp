// Runs a fuzz target once on each input file (or each file of a given
// folder), without libFuzzer: the seeds and the kept regression inputs
// replay under the sanitizers alone. Exit status 0 when every input ran.
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    uint8_t chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes->insert(bytes->end(), chunk, chunk + n);
    fclose(file);
    return true;
}

bool RunFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, &bytes)) {
        fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return false;
    }
    // An allocation of exactly the input's size, so that a read past its end
    // is caught.
    uint8_t* data = new uint8_t[bytes.size() ? bytes.size() : 1];
    if (!bytes.empty())
        memcpy(data, bytes.data(), bytes.size());
    LLVMFuzzerTestOneInput(data, bytes.size());
    delete[] data;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int ran = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        struct stat info;
        if (stat(argv[i], &info) != 0) {
            fprintf(stderr, "replay: no such input %s\n", argv[i]);
            ok = false;
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            ok = RunFile(argv[i]) && ok;
            ran += 1;
            continue;
        }
        DIR* folder = opendir(argv[i]);
        if (!folder) {
            ok = false;
            continue;
        }
        while (const dirent* item = readdir(folder)) {
            const std::string path = std::string(argv[i]) + "/" + item->d_name;
            if (item->d_name[0] == '.' || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
                continue;
            ok = RunFile(path) && ok;
            ran += 1;
        }
        closedir(folder);
    }
    printf("replayed %d inputs\n", ran);
    return ok ? 0 : 1;
}
