#pragma once
// A list on a ScrollRect that creates only the cells in view. Its data source gives the cell
// count, each cell's length along the scroll axis and a view for a data index; views that scroll
// out are pooled (deactivated) and handed back through DequeueCell to be rebound to another
// index. ReloadData rebuilds everything; JumpToIndex scrolls a cell to the start of the view.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class SceneObject;
class ScrollRect;
class RecyclingList;

class RecyclingListDataSource {
public:
    virtual ~RecyclingListDataSource() = default;
    virtual int GetCellCount(RecyclingList& list) = 0;
    virtual float GetCellSize(RecyclingList& list, int dataIndex) = 0;
    // A view for the index: a pooled one from list.DequeueCell(kind), or a new object (the list
    // puts it under its content). Bind the view to the index here.
    virtual SceneObject* GetCellView(RecyclingList& list, int dataIndex) = 0;
};

class RecyclingList : public Component {
public:
    float m_spacing = 0.0f;
    float m_paddingStart = 0.0f;
    float m_paddingEnd = 0.0f;

    void SetDataSource(RecyclingListDataSource* source);
    RecyclingListDataSource* GetDataSource() const { return m_source; }
    void ReloadData();
    // Scrolls so that the cell starts at the top (or left) of the view, clamped to the ends.
    void JumpToIndex(int dataIndex);

    // A pooled view of that kind (the cell's reuse kind, set by the data source), or null.
    SceneObject* DequeueCell(const std::string& kind);
    void SetCellKind(SceneObject& cell, const std::string& kind);

    // The offset of a cell from the content start, and the range in view.
    float GetCellOffset(int dataIndex) const;
    int GetFirstVisibleIndex() const { return m_first; }
    int GetLastVisibleIndex() const { return m_last; }
    // The live view of an index in view, or null.
    SceneObject* GetVisibleCell(int dataIndex) const;
    std::size_t GetPooledCount() const { return m_pool.size(); }
    std::size_t GetLiveCount() const { return m_live.size(); }

    ScrollRect* GetScrollRect() const;
    // Brings the visible cells up to date with the scroll position (runs each frame too).
    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }

private:
    struct Cell {
        int index;
        SceneObject* view;
        std::string kind;
    };
    void Recycle(Cell cell);
    void Place(SceneObject& view, int index);
    SceneObject* Content() const;

    RecyclingListDataSource* m_source = nullptr;
    std::vector<float> m_offsets; // count + 1 entries
    std::vector<Cell> m_live;
    std::vector<Cell> m_pool;
    std::vector<std::pair<SceneObject*, std::string>> m_kinds;
    int m_first = 0;
    int m_last = -1;
    float m_lastPosition = -1.0f;
    float m_lastViewport = -1.0f;
};

} // namespace Engine
