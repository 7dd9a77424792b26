/*
 * Shows a long list with views only for the cells near the viewport. ReloadData asks the source
 * for sizes and builds a table of cell starts; Refresh turns the scroll position into an index
 * range, pools the views that left it and asks the source for those that entered. Pooled views are
 * hidden and can be taken again by kind through DequeueCell.
 */
#include "engine/render/RecyclingList.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/RectTransform.h"
#include "engine/render/ScrollRect.h"

namespace Engine {

ScrollRect* RecyclingList::GetScrollRect() const { return GetGameObject().GetComponent<ScrollRect>(); }

SceneObject* RecyclingList::Content() const
{
    ScrollRect* scroll = GetScrollRect();
    return scroll ? scroll->m_content : nullptr;
}

void RecyclingList::SetDataSource(RecyclingListDataSource* source)
{
    // The list keeps a plain pointer, so the source must outlive its use here; setting null pools
    // the live cells and empties the list.
    m_source = source;
    ReloadData();
}

// Call this before the source returns the view from GetCellView: Refresh copies the kind into the
// live cell right afterwards, and that copy decides which requests the pooled view can serve.
void RecyclingList::SetCellKind(SceneObject& cell, const std::string& kind)
{
    for (auto& [object, k] : m_kinds) {
        if (object == &cell) {
            k = kind;
            return;
        }
    }
    m_kinds.emplace_back(&cell, kind);
}

// Returns null when no pooled view of the kind is left, so the caller must be ready to supply a
// new one.
SceneObject* RecyclingList::DequeueCell(const std::string& kind)
{
    for (auto it = m_pool.begin(); it != m_pool.end(); ++it) {
        if (it->kind == kind && it->view && !it->view->IsDestroyed()) {
            SceneObject* view = it->view;
            m_pool.erase(it);
            view->SetActive(true);
            return view;
        }
    }
    return nullptr;
}

void RecyclingList::Recycle(Cell cell)
{
    if (!cell.view || cell.view->IsDestroyed())
        return;
    cell.view->SetActive(false);
    m_pool.push_back(std::move(cell));
}

float RecyclingList::GetCellOffset(int dataIndex) const
{
    if (m_offsets.empty())
        return 0.0f;
    // The table has one entry past the last cell, so an index equal to the count gives the end of
    // the content before the end padding.
    const int i = std::clamp(dataIndex, 0, static_cast<int>(m_offsets.size()) - 1);
    return m_offsets[static_cast<std::size_t>(i)];
}

SceneObject* RecyclingList::GetVisibleCell(int dataIndex) const
{
    for (const Cell& c : m_live)
        if (c.index == dataIndex)
            return c.view;
    return nullptr;
}

void RecyclingList::ReloadData()
{
    // Live views go to the pool before the source is asked for anything, so they can be reused for
    // the new data.
    for (Cell& c : m_live)
        Recycle(c);
    m_live.clear();
    m_offsets.clear();
    m_first = 0;
    m_last = -1;
    ScrollRect* scroll = GetScrollRect();
    if (!m_source || !scroll)
        return;
    const int count = std::max(0, m_source->GetCellCount(*this));
    m_offsets.reserve(static_cast<std::size_t>(count) + 1);
    float offset = m_paddingStart;
    for (int i = 0; i < count; ++i) {
        m_offsets.push_back(offset);
        // Sizes 100 and 50 with spacing 10 and start padding 5 give offsets 5, 115 and 165.
        // Spacing goes only between cells, and negative sizes count as 0.
        offset += std::max(0.0f, m_source->GetCellSize(*this, i)) + (i + 1 < count ? m_spacing : 0.0f);
    }
    m_offsets.push_back(offset);
    scroll->SetContentLength(offset + m_paddingEnd);
    // Forgets the last position, since an unchanged one would make Refresh return before filling
    // the emptied list.
    m_lastPosition = -1.0f;
    Refresh();
}

void RecyclingList::JumpToIndex(int dataIndex)
{
    ScrollRect* scroll = GetScrollRect();
    // An empty list has at most the end entry, so fewer than two offsets means there is no cell to
    // jump to.
    if (!scroll || m_offsets.size() < 2)
        return;
    scroll->StopMovement();
    scroll->SetScrollPosition(GetCellOffset(dataIndex));
    Refresh();
}

void RecyclingList::Place(SceneObject& view, int index)
{
    ScrollRect* scroll = GetScrollRect();
    auto* rt = view.GetComponent<RectTransform>();
    if (!rt || !scroll)
        return;
    // Takes the spacing back out of the gap between starts, except for the last cell: with offsets
    // 5, 115, 165 and spacing 10 the sizes are 100 and 50.
    const float size = m_offsets[static_cast<std::size_t>(index) + 1] - m_offsets[static_cast<std::size_t>(index)] -
                       (index + 2 < static_cast<int>(m_offsets.size()) ? m_spacing : 0.0f);
    // Vertical cells hang from the content's top edge and y grows upwards, so offset 115 becomes y
    // -115. Horizontal cells start at the left edge with a positive offset. The cross axis keeps
    // its own size delta and position.
    if (scroll->m_vertical) {
        rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rt->SetPivot({0.5f, 1.0f});
        rt->SetSizeDelta({rt->GetSizeDelta().x, size});
        rt->SetAnchoredPosition({rt->GetAnchoredPosition().x, -GetCellOffset(index)});
    } else {
        rt->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        rt->SetPivot({0.0f, 0.5f});
        rt->SetSizeDelta({size, rt->GetSizeDelta().y});
        rt->SetAnchoredPosition({GetCellOffset(index), rt->GetAnchoredPosition().y});
    }
}

void RecyclingList::Refresh()
{
    ScrollRect* scroll = GetScrollRect();
    SceneObject* content = Content();
    if (!m_source || !scroll || !content || m_offsets.size() < 2)
        return;
    const float position = scroll->GetScrollPosition();
    const float viewport = scroll->GetViewportLength();
    if (position == m_lastPosition && viewport == m_lastViewport)
        return;
    m_lastPosition = position;
    m_lastViewport = viewport;
    const int count = static_cast<int>(m_offsets.size()) - 1;
    // Cells overlapping [position, position + viewport].
    auto firstIt = std::upper_bound(m_offsets.begin(), m_offsets.end() - 1, position);
    // The search finds the first cell starting after the position, so the one before it is the
    // first visible. With offsets 5, 115, 165, position 60 finds index 1 and gives 0; position 0
    // lies in the padding and is clamped to 0.
    int first = std::max(0, static_cast<int>(firstIt - m_offsets.begin()) - 1);
    int last = first;
    // From position 60 with viewport 100, the cell at 115 starts before 160 and is included; one
    // starting exactly at the far edge is not.
    while (last + 1 < count && m_offsets[static_cast<std::size_t>(last) + 1] < position + viewport)
        ++last;
    // Out of view: back to the pool.
    std::vector<Cell> keep;
    // Runs before new cells are requested, so views that just left can serve those entering in the
    // same pass.
    for (Cell& c : m_live) {
        if (c.index < first || c.index > last)
            Recycle(c);
        else
            keep.push_back(c);
    }
    m_live = std::move(keep);
    for (int i = first; i <= last; ++i) {
        if (GetVisibleCell(i))
            continue;
        SceneObject* view = m_source->GetCellView(*this, i);
        // A null view leaves a gap that is not asked for again until the position or viewport
        // changes or the data is reloaded.
        if (!view)
            continue;
        if (view->GetParent() != content)
            view->SetParent(content, false);
        view->SetActive(true);
        std::string kind;
        for (const auto& [object, k] : m_kinds)
            if (object == view)
                kind = k;
        Place(*view, i);
        m_live.push_back({i, view, kind});
    }
    m_first = first;
    m_last = last;
}

} // namespace Engine
