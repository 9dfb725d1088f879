#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A scene or template file that cannot be loaded. The message names the file (relative to the
// asset root) and, when the fault lies in one value, the path to it:
// "scenes/Bad.json: objects[1].components[0].fields.speed: expected a number, got text".
class SceneLoadError : public std::runtime_error {
public:
    SceneLoadError(std::string file, std::string fieldPath, const std::string& problem)
        : std::runtime_error(Compose(file, fieldPath, problem)),
          file_(std::move(file)),
          fieldPath_(std::move(fieldPath)),
          problem_(problem) {}

    const std::string& file() const { return file_; }
    const std::string& fieldPath() const { return fieldPath_; }
    const std::string& problem() const { return problem_; }

private:
    static std::string Compose(const std::string& file, const std::string& path,
                               const std::string& problem) {
        std::string text = file.empty() ? std::string("<no file>") : file;
        if (!path.empty())
            text += ": " + path;
        return text + ": " + problem;
    }

    std::string file_;
    std::string fieldPath_;
    std::string problem_;
};

}  // namespace engine
