#pragma once
// The enabled components of one kind, in the order they were enabled (cameras, canvases).
#include <algorithm>
#include <vector>

namespace Engine {

template <class T>
class EnabledList {
public:
    static std::vector<T*>& Items()
    {
        static std::vector<T*> items;
        return items;
    }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) { std::erase(Items(), item); }
};

} // namespace Engine
