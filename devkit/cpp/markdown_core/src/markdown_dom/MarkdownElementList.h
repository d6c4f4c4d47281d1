#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

class MarkdownElement;

// An ordered list of elements that owns what it holds: appending a const element stores a clone, copying the
// list clones every element, so two lists never share an element.
class MarkdownElementList
{
public:
    using Storage = std::vector<std::unique_ptr<MarkdownElement>>;

    MarkdownElementList();
    MarkdownElementList(const MarkdownElementList &other);
    MarkdownElementList(MarkdownElementList &&other) noexcept;
    MarkdownElementList &operator=(const MarkdownElementList &other);
    MarkdownElementList &operator=(MarkdownElementList &&other) noexcept;
    ~MarkdownElementList();

    void append(const MarkdownElement &element);
    // Takes over an element that nobody else holds, without a copy.
    void append(std::unique_ptr<MarkdownElement> element);
    void append(const MarkdownElementList &other);
    void append(MarkdownElementList &&other);
    void clear();

    qsizetype size() const { return qsizetype(m_elements.size()); }
    bool isEmpty() const { return m_elements.empty(); }
    const MarkdownElement &at(qsizetype index) const { return *m_elements[size_t(index)]; }

    Storage::const_iterator begin() const { return m_elements.begin(); }
    Storage::const_iterator end() const { return m_elements.end(); }

private:
    Storage m_elements;
};
