// SPDX-License-Identifier: MIT
#pragma once

namespace q8 {

// Why a VRML file is refused: short texts the caller puts after the file's
// name. They are texts of the program, translated where they reach the screen.
inline constexpr const char* kWrlBadHeader = "неверный заголовок VRML";
inline constexpr const char* kWrlVersion1 = "файлы VRML 1.0 не поддерживаются";
inline constexpr const char* kWrlOtherVersion = "эта версия VRML не поддерживается";
inline constexpr const char* kWrlTruncated = "файл обрывается";
inline constexpr const char* kWrlOpenString = "строка не закрыта";
inline constexpr const char* kWrlSyntax = "ошибка в записи узлов VRML";
inline constexpr const char* kWrlBadNumber = "неверное число";
inline constexpr const char* kWrlUnknownName = "USE ссылается на неизвестное имя";
inline constexpr const char* kWrlTooDeep = "слишком глубокая вложенность узлов";
inline constexpr const char* kWrlTooManyNodes = "слишком много узлов";
inline constexpr const char* kWrlTooManyVertices = "слишком много вершин";
inline constexpr const char* kWrlTooManyTriangles = "слишком много треугольников";
inline constexpr const char* kWrlCoordIndex = "индекс вершины вне списка";
inline constexpr const char* kWrlNormalIndex = "индекс нормали вне списка";
inline constexpr const char* kWrlColourIndex = "индекс цвета вне списка";
inline constexpr const char* kWrlTexCoordIndex = "индекс текстурных координат вне списка";

}  // namespace q8
