/*
 * Implements the owning list of elements. Copies go through clone(), while moves only pass
 * pointers on. Both kinds keep the order of the elements.
 */
#include "markdown_dom/MarkdownElementList.h"

#include "markdown_dom/MarkdownElement.h"

// The special members are defined here because destroying the owned elements needs the complete
// MarkdownElement, which the header only declares.
MarkdownElementList::MarkdownElementList() = default;

MarkdownElementList::MarkdownElementList(const MarkdownElementList &other)
{
    append(other);
}

MarkdownElementList::MarkdownElementList(MarkdownElementList &&other) noexcept = default;

MarkdownElementList &MarkdownElementList::operator=(const MarkdownElementList &other)
{
    if (this != &other) {
        // Clones first and swaps afterwards, so this list stays unchanged if a clone throws.
        MarkdownElementList copy(other);
        m_elements.swap(copy.m_elements);
    }
    return *this;
}

MarkdownElementList &MarkdownElementList::operator=(MarkdownElementList &&other) noexcept = default;

MarkdownElementList::~MarkdownElementList() = default;

void MarkdownElementList::append(const MarkdownElement &element)
{
    m_elements.emplace_back(element.clone());
}

void MarkdownElementList::append(std::unique_ptr<MarkdownElement> element)
{
    m_elements.push_back(std::move(element));
}

void MarkdownElementList::append(const MarkdownElementList &other)
{
    m_elements.reserve(m_elements.size() + other.m_elements.size());
    for (const auto &element : other.m_elements)
        append(*element);
}

void MarkdownElementList::append(MarkdownElementList &&other)
{
    if (m_elements.empty()) {
        m_elements.swap(other.m_elements);
        return;
    }
    for (auto &element : other.m_elements)
        m_elements.push_back(std::move(element));
    // The moved-from pointers are null, and at() would dereference them, so they must go.
    other.m_elements.clear();
}

void MarkdownElementList::clear()
{
    m_elements.clear();
}
