/*
 * Collects what a component reports when it describes its fields: each callback passes the name to
 * one private helper that fills the three name collections, and single references are kept as
 * well, while values and limits are neither read nor changed.
 */
#pragma once
// A field visitor that writes down the names a component lists, in order too, with the
// references it can set.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace game::test {

// Results pile up over the visitor's life and are never cleared, so use a new one for each
// component or shared names will look like duplicates.
class FieldNames : public eb::FieldVisitor {
public:
    std::set<std::string> names;
    std::vector<std::string> order;    // every name as listed
    std::set<std::string> duplicates;  // names listed more than once
    std::map<std::string, eb::RefField> refs;

    void visit(std::string_view n, bool&) override { add(n); }
    void visit(std::string_view n, int&, const eb::Limits&) override { add(n); }
    void visit(std::string_view n, float&, const eb::Limits&) override { add(n); }
    void visit(std::string_view n, std::string&) override { add(n); }
    void visit(std::string_view n, glm::vec2&, const eb::Limits&) override { add(n); }
    void visit(std::string_view n, glm::vec3&, const eb::Limits&) override { add(n); }
    void visit(std::string_view n, glm::vec4&, const eb::Limits&) override { add(n); }
    void visit(std::string_view n, eb::Rect&, const eb::Limits&) override { add(n); }
    void visit(std::string_view n, std::vector<float>&, const eb::Limits&) override { add(n); }
    void visit(std::string_view n, std::vector<std::string>&) override { add(n); }
    void choice(std::string_view n, int&, const std::vector<std::string_view>&) override { add(n); }
    void ref(std::string_view n, eb::RefField r) override {
        add(n);
        // The first reference under a name stays, since emplace doesn't overwrite. The key is a
        // string of its own because the view may not outlive the call.
        refs.emplace(std::string(n), std::move(r));
    }
    // Leaves only its name; `refs` holds single references.
    void refList(std::string_view n, eb::RefListField) override { add(n); }
    void asset(std::string_view n, eb::AssetField) override { add(n); }
    void assetList(std::string_view n, std::vector<eb::AssetField>, std::function<void(std::size_t)>) override { add(n); }
    using eb::FieldVisitor::choice;
    using eb::FieldVisitor::ref;
    using eb::FieldVisitor::refList;

private:
    void add(std::string_view n) {
        order.emplace_back(n);
        // emplace reports false when the name was already there. Listing a, b, a gives order a, b,
        // a, names a and b, and duplicates a.
        if (!names.emplace(n).second) duplicates.emplace(n);
    }
};

}  // namespace game::test
