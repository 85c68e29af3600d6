// Checks of the files the export commands write, as a viewer would meet them: names it might merge,
// vertices no triangle uses, the same image stored twice. Each returns one line per fault found.
#pragma once

#include "engine/render/MeshExport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace export_testing {

// Checks the loaded summary of a GLB node by node, then its images as a whole. A file that does
// not load gives that single fault, as there is nothing further to compare.
inline std::vector<std::string> glbFaults(const std::string& path)
{
    const engine::GltfSummary summary = engine::MeshExport::inspectGltf(path);
    if (!summary.bLoaded) {
        return {path + " does not load"};
    }
    std::vector<std::string> faults;
    std::set<std::string> names;
    for (const engine::GltfNodeSummary& node : summary.nodes) {
        // insert reports false for a name already in the set, so a name used three times gives two
        // faults.
        if (!names.insert(node.name).second) {
            faults.push_back("node name repeats: " + node.name);
        }
        if (node.usedVertexCount != node.vertexCount) {
            faults.push_back(node.name + " uses " + std::to_string(node.usedVertexCount) + " of its " +
                             std::to_string(node.vertexCount) + " vertices");
        }
    }
    // Three stored images of which two are identical give 3 against 2 distinct, which is a fault.
    if (summary.distinctImageCount != static_cast<int>(summary.imageSizes.size())) {
        faults.push_back(std::to_string(summary.imageSizes.size()) + " images, " +
                         std::to_string(summary.distinctImageCount) + " distinct");
    }
    return faults;
}

/// The PNG files an OBJ's MTL names, each once.
inline std::set<std::string> objTextureFiles(const std::string& objPath)
{
    // The MTL must sit beside the OBJ under the same stem, as out.mtl for out.obj. If it cannot be
    // opened, no line is read and the set stays empty.
    std::ifstream mtl(std::filesystem::path(objPath).replace_extension(".mtl"));
    std::set<std::string> files;
    for (std::string line; std::getline(mtl, line);) {
        if (line.starts_with("map_Kd ")) {
            // Takes the text after the last space, so "map_Kd wall.png" gives "wall.png". This
            // relies on file names without spaces.
            files.insert(line.substr(line.rfind(' ') + 1));
        }
    }
    return files;
}

// Reads the OBJ once, collecting names, vertices and face corners, and afterwards compares the
// texture files by content.
inline std::vector<std::string> objFaults(const std::string& path)
{
    std::ifstream obj(path);
    if (!obj) {
        return {path + " does not open"};
    }
    std::vector<std::string> faults;
    std::set<std::string> names;
    int vertices = 0;
    // OBJ faces number vertices through the whole file, not per object, so one set serves all
    // objects.
    std::set<int> used;
    for (std::string line; std::getline(obj, line);) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        if (tag == "o") {
            const std::string name = line.substr(2);
            if (!names.insert(name).second) {
                faults.push_back("object name repeats: " + name);
            }
        } else if (tag == "v") {
            ++vertices;
        } else if (tag == "f") {
            for (std::string corner; in >> corner;) {
                // The vertex index stands before the first slash: "7/3/2" gives 7. For a corner
                // without a slash, find returns npos and substr keeps the whole text.
                used.insert(std::stoi(corner.substr(0, corner.find('/'))));
            }
        }
    }
    if (static_cast<int>(used.size()) != vertices) {
        faults.push_back("faces use " + std::to_string(used.size()) + " of " + std::to_string(vertices) + " vertices");
    }
    std::set<std::string> contents;
    const std::set<std::string> files = objTextureFiles(path);
    for (const std::string& file : files) {
        std::ifstream png(std::filesystem::path(path).parent_path() / file, std::ios::binary);
        // Whole files serve as set entries, so two files with the same bytes under different names
        // collapse into one and the counts below differ.
        contents.insert(std::string(std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>()));
    }
    if (contents.size() != files.size()) {
        faults.push_back(std::to_string(files.size()) + " texture files, " + std::to_string(contents.size()) +
                         " distinct");
    }
    return faults;
}

} // namespace export_testing
