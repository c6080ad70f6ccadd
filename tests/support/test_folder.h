#pragma once
// A fresh temporary folder for one test, removed with everything in it.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#ifdef _WIN32
#include <process.h>
#endif

class TestFolder {
public:
  TestFolder() {
#ifdef _WIN32
    static unsigned made = 0;  // with the process id, a name no other test folder has
    do
      path_ = std::filesystem::temp_directory_path() /
              ("kelvra-test-" + std::to_string(_getpid()) + "-" + std::to_string(++made));
    while (!std::filesystem::create_directory(path_));
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvra-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
#endif
  }
  ~TestFolder() { std::filesystem::remove_all(path_); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }

  void write(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << content;
  }

  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The names of what the folder holds, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  // The files beside `name` whose names are its own and a dot and more: what
  // a write of it makes while it runs, or leaves when it is killed.
  std::vector<std::filesystem::path> written_beside(const std::string& name) const {
    std::filesystem::path path = path_ / name;
    std::string head = path.filename().string() + ".";
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
      if (entry.path().filename().string().starts_with(head)) found.push_back(entry.path());
    return found;
  }

  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};
