#pragma once
// One table of the registration list: the holder field it fills, its row type and its resource.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "util/Json.h"

namespace Table {

template <class Row>
struct TableLoad {
    std::vector<Row>* field;
    std::string_view path;

    // Reads "Table/{path}" as a JSON array of rows. A missing or unreadable table is logged with
    // its name alone and gives no rows.
    std::vector<Row> GetValue() const
    {
        const auto text = Engine::Resources::LoadText("Table/" + std::string(path));
        if (text) {
            try {
                if (auto rows = Util::Json::DeserializeObject<std::vector<Row>>(*text); rows)
                    return std::move(*rows);
            } catch (const Util::Json::Error&) {
            }
        }
        Engine::Log::Error(path);
        return {};
    }
};

} // namespace Table
