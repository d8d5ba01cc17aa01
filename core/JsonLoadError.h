#pragma once

#include <stdexcept>
#include <string>

namespace Tavrel::Core {

// The one error raised when a JSON resource (a level, the configuration) cannot be read.
// Its message names the resource, the place in the document and what is wrong, e.g.
//   Levels/7: goals[1].candyType: "BlueCandy" is not a CandyColor; expected one of ...
// so that whoever made the file can find and fix the fault.
class JsonLoadError : public std::runtime_error {
public:
    JsonLoadError(std::string resource, std::string jsonPath, std::string detail);

    // The resource or file name ("Levels/7", "assets/Levels/7.json").
    const std::string& Resource() const { return resource; }
    // Where in the document: "goals[1].candyType"; empty for the document as a whole.
    const std::string& JsonPath() const { return jsonPath; }
    // What was expected and what was found.
    const std::string& Detail() const { return detail; }

private:
    std::string resource;
    std::string jsonPath;
    std::string detail;
};

} // namespace Tavrel::Core
