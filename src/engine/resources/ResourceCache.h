#pragma once
// A cache of loaded resources of one kind (sprites, fonts, audio clips, templates), keyed by name.
// The backend sets the loader; a name that fails to load is logged once and stays absent.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

template <class T>
class ResourceCache {
public:
    using Loader = std::function<std::shared_ptr<T>(const std::string& name)>;

    explicit ResourceCache(std::string kind) : m_kind(std::move(kind)) {}

    void SetLoader(Loader loader)
    {
        m_loader = std::move(loader);
        m_items.clear();
    }

    std::shared_ptr<T> Get(std::string_view name)
    {
        std::string key(name);
        if (auto it = m_items.find(key); it != m_items.end())
            return it->second;
        std::shared_ptr<T> item = m_loader ? m_loader(key) : nullptr;
        if (!item)
            Log::Error("Missing " + m_kind + " resource: " + key);
        m_items.emplace(key, item);
        return item;
    }

    bool Has(std::string_view name) { return Get(name) != nullptr; }
    void Clear() { m_items.clear(); }
    std::size_t Size() const { return m_items.size(); }

private:
    std::string m_kind;
    Loader m_loader;
    std::unordered_map<std::string, std::shared_ptr<T>> m_items;
};

} // namespace Engine
