#pragma once
// Binds a component's fields to objects of the template it was created from, by the field's own
// name: Bind("m_btnClose", m_btnClose) finds the object named "m_btnClose" in the template's tree
// (and, for a component field, that object's component of the field's type). A missing binding
// is recorded as an error, which the template loader logs.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Engine {

class FieldBinder {
public:
    explicit FieldBinder(SceneObject& root) : m_root(root) {}

    void Bind(std::string_view name, SceneObject*& field)
    {
        field = FindNamed(name);
        if (!field)
            Fail(name, "no object of that name");
    }

    template <class T>
    void Bind(std::string_view name, T*& field)
    {
        SceneObject* object = FindNamed(name);
        field = object ? object->GetComponent<T>() : nullptr;
        if (!object)
            Fail(name, "no object of that name");
        else if (!field)
            Fail(name, "the object lacks the component");
    }

    // Optional bindings leave the field null without an error.
    template <class T>
    void BindOptional(std::string_view name, T*& field)
    {
        SceneObject* object = FindNamed(name);
        if constexpr (std::is_same_v<T, SceneObject>)
            field = object;
        else
            field = object ? object->GetComponent<T>() : nullptr;
    }

    // A list field binds the children of the object of that name, in order, that carry T.
    template <class T>
    void BindList(std::string_view name, std::vector<T*>& field)
    {
        field.clear();
        SceneObject* object = FindNamed(name);
        if (!object) {
            Fail(name, "no object of that name");
            return;
        }
        for (const auto& child : object->GetChildren()) {
            if constexpr (std::is_same_v<T, SceneObject>)
                field.push_back(child.get());
            else if (T* c = child->template GetComponent<T>())
                field.push_back(c);
        }
    }

    const std::vector<std::string>& GetErrors() const { return m_errors; }
    SceneObject& GetRoot() const { return m_root; }

private:
    SceneObject* FindNamed(std::string_view name) const
    {
        if (m_root.GetName() == name)
            return &m_root;
        return m_root.FindDeep(name);
    }
    void Fail(std::string_view name, const char* why)
    {
        m_errors.push_back("binding " + std::string(name) + " in " + m_root.GetName() + ": " + why);
    }

    SceneObject& m_root;
    std::vector<std::string> m_errors;
};

} // namespace Engine
