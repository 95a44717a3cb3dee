// Members of stored records that may be absent. Reading an absent one is never undefined behaviour.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// An optional whose -> and * throw when it is empty.
template <class T>
class Nullable : public std::optional<T> {
 public:
  using std::optional<T>::optional;

  const T* operator->() const { return &this->value(); }
  T* operator->() { return &this->value(); }
  const T& operator*() const { return this->value(); }
  T& operator*() { return this->value(); }
};

/// A text that reads as empty while it is absent.
class NullableText : public std::string {
 public:
  NullableText& operator=(std::string_view text) {
    assign(text);
    assigned_ = true;
    return *this;
  }

  bool IsNull() const { return !assigned_ && empty(); }

 private:
  bool assigned_ = false;
};

/// A list that reads as empty while it is absent. Asking for an element that it lacks throws.
template <class T>
class NullableList : public std::vector<T> {
 public:
  NullableList& operator=(std::vector<T> items) {
    this->swap(items);
    assigned_ = true;
    return *this;
  }
  NullableList& operator=(std::initializer_list<T> items) { return *this = std::vector<T>(items); }

  bool IsNull() const { return !assigned_ && this->empty(); }

  const T& operator[](size_t index) const { return this->at(index); }
  T& operator[](size_t index) { return this->at(index); }
  const T& front() const { return this->at(0); }
  const T& back() const { return this->at(this->size() - 1); }

 private:
  bool assigned_ = false;
};
