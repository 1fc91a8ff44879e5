<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>q8</name>
    <message>
        <source>Среда сцены (*.env)|*.env|All Files|*.*||</source>
        <translation>Scene environment (*.env)|*.env|All Files|*.*||</translation>
    </message>
    <message>
        <source>файлы q8l (*.q8l)</source>
        <translation>Q8L files (*.q8l)</translation>
    </message>
    <message>
        <source>открытый файл не является сценой Q8L</source>
        <translation>the open file is no Q8L scene</translation>
    </message>
    <message>
        <source>Присоединить библиотеку материалов</source>
        <translation>Attach a material library</translation>
    </message>
    <message>
        <source>Записать среду сцены</source>
        <translation>Write the scene environment</translation>
    </message>
    <message>
        <source>Прочитать среду сцены</source>
        <translation>Read the scene environment</translation>
    </message>
    <message>
        <source>Сохранить сцену</source>
        <translation>Save the scene</translation>
    </message>
    <message>
        <source>Ошибка в %1 (%2)!</source>
        <translation>Error in %1 (%2)!</translation>
    </message>
    <message>
        <source>Файл %1 не открыт: читаются только сцены Q8L (*.q8l).</source>
        <translation>The file %1 was not opened: only Q8L scenes (*.q8l) are read.</translation>
    </message>
    <message>
        <source>Файл %1 не открыт: %2.</source>
        <translation>The file %1 was not opened: %2.</translation>
    </message>
    <message>
        <source>число ламп сцены вне 0..6</source>
        <translation>the number of scene lamps is outside 0..6</translation>
    </message>
    <message>
        <source>имя библиотеки или фона длиннее 623 байт</source>
        <translation>the library or background name is longer than 623 bytes</translation>
    </message>
    <message>
        <source>Библиотека материалов (*.iml)|*.iml|All Files|*.*||</source>
        <translation>Material library (*.iml)|*.iml|All Files|*.*||</translation>
    </message>
    <message>
        <source>файлы Q8L</source>
        <translation>Q8L files</translation>
    </message>
    <message>
        <source>файлы STL</source>
        <translation>STL files</translation>
    </message>
    <message>
        <source>файлы WRL</source>
        <translation>WRL files</translation>
    </message>
    <message>
        <source>Все модели</source>
        <translation>All models</translation>
    </message>
    <message>
        <source>слишком много треугольников: %1</source>
        <translation>too many triangles: %1</translation>
    </message>
    <message>
        <source>заголовок PLY не закончен</source>
        <translation>the PLY header does not end</translation>
    </message>
    <message>
        <source>в заголовке PLY элементов больше, чем в файле</source>
        <translation>the PLY header announces more elements than the file holds</translation>
    </message>
    <message>
        <source>архив 3MF повреждён</source>
        <translation>the 3MF archive is damaged</translation>
    </message>
    <message>
        <source>у сетки нет вершин</source>
        <translation>a mesh has no vertices</translation>
    </message>
    <message>
        <source>номер вершины вне сетки</source>
        <translation>a vertex number lies outside its mesh</translation>
    </message>
    <message>
        <source>слишком много или слишком глубоко вложенных узлов</source>
        <translation>too many nodes, or nodes nested too deep</translation>
    </message>
    <message>
        <source>узел ссылается на несуществующую сетку</source>
        <translation>a node refers to a mesh that does not exist</translation>
    </message>
    <message>
        <source>слишком много вершин</source>
        <translation>too many vertices</translation>
    </message>
    <message>
        <source>в модели нет треугольников</source>
        <translation>the model has no triangles</translation>
    </message>
    <message>
        <source>в файле нет дерева узлов</source>
        <translation>the file has no node tree</translation>
    </message>
    <message>
        <source>формат не распознан</source>
        <translation>the format is not recognised</translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation>there is not enough memory</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>файл не читается</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>формат не поддерживается</source>
        <translation>the format is not supported</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>модель повреждена</source>
        <translation>the model is damaged</translation>
    </message>
    <message>
        <source>слишком много треугольников</source>
        <translation>too many triangles</translation>
    </message>
    <message>
        <source>слишком много треугольников в одной сетке</source>
        <translation>too many triangles in one mesh</translation>
    </message>
    <message>
        <source>модель слишком велика для glTF</source>
        <translation>the model is too large for glTF</translation>
    </message>
    <message>
        <source>картинку материала не удалось записать</source>
        <translation>a material picture could not be written</translation>
    </message>
    <message>
        <source>Сцена glTF, один файл</source>
        <translation>glTF scene, one file</translation>
    </message>
    <message>
        <source>Сцена glTF с файлами рядом</source>
        <translation>glTF scene with files beside it</translation>
    </message>
    <message>
        <source>Треугольники STL</source>
        <translation>STL triangles</translation>
    </message>
    <message>
        <source>Модель OBJ с материалами</source>
        <translation>OBJ model with materials</translation>
    </message>
    <message>
        <source>Треугольники PLY с цветами</source>
        <translation>PLY triangles with colours</translation>
    </message>
    <message>
        <source>неизвестный формат (glb, gltf, stl, obj, ply)</source>
        <translation>unknown format (glb, gltf, stl, obj, ply)</translation>
    </message>
    <message>
        <source>в файле STL объявлено треугольников: %1, а размер файла иной</source>
        <translation>the STL file announces %1 triangles, but its size differs</translation>
    </message>
    <message>
        <source>файл STL короче заголовка</source>
        <translation>the STL file is shorter than its header</translation>
    </message>
    <message>
        <source>неверный заголовок VRML</source>
        <translation>not a VRML header</translation>
    </message>
    <message>
        <source>файлы VRML 1.0 не поддерживаются</source>
        <translation>VRML 1.0 files are not supported</translation>
    </message>
    <message>
        <source>эта версия VRML не поддерживается</source>
        <translation>this VRML version is not supported</translation>
    </message>
    <message>
        <source>файл обрывается</source>
        <translation>the file is cut short</translation>
    </message>
    <message>
        <source>строка не закрыта</source>
        <translation>a string is not closed</translation>
    </message>
    <message>
        <source>ошибка в записи узлов VRML</source>
        <translation>error in the VRML nodes</translation>
    </message>
    <message>
        <source>неверное число</source>
        <translation>invalid number</translation>
    </message>
    <message>
        <source>USE ссылается на неизвестное имя</source>
        <translation>USE refers to an unknown name</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность узлов</source>
        <translation>nodes nested too deep</translation>
    </message>
    <message>
        <source>слишком много узлов</source>
        <translation>too many nodes</translation>
    </message>
    <message>
        <source>индекс вершины вне списка</source>
        <translation>vertex index out of the list</translation>
    </message>
    <message>
        <source>индекс нормали вне списка</source>
        <translation>normal index out of the list</translation>
    </message>
    <message>
        <source>индекс цвета вне списка</source>
        <translation>colour index out of the list</translation>
    </message>
    <message>
        <source>индекс текстурных координат вне списка</source>
        <translation>texture coordinate index out of the list</translation>
    </message>
    <message>
        <source>Неверныйй формат библиотеки материалов!</source>
        <translation>Invalid material library format!</translation>
    </message>
    <message>
        <source>Неправильный формат библиотеки материалов!</source>
        <translation>Wrong material library format!</translation>
    </message>
    <message>
        <source>Библиотека материалов не найдена!&#13;
%1</source>
        <translation>Material library not found!&#13;
%1</translation>
    </message>
    <message>
        <source>Библиотеке материалов нехватает файла:&#13;
%1</source>
        <translation>The material library is missing a file:&#13;
%1</translation>
    </message>
    <message>
        <source>Параметры сектора обзора камеры</source>
        <translation>Camera field of view</translation>
    </message>
    <message>
        <source>поворот камеры:</source>
        <translation>camera turn:</translation>
    </message>
    <message>
        <source>левее</source>
        <translation>left</translation>
    </message>
    <message>
        <source>правее</source>
        <translation>right</translation>
    </message>
    <message>
        <source>ниже</source>
        <translation>down</translation>
    </message>
    <message>
        <source>выше</source>
        <translation>up</translation>
    </message>
    <message>
        <source>Раствор камеры:</source>
        <translation>Camera aperture:</translation>
    </message>
    <message>
        <source>Исходное</source>
        <translation>Initial</translation>
    </message>
    <message>
        <source>Отказ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Вектор зрения</source>
        <translation>View vector</translation>
    </message>
    <message>
        <source>Создать вектор</source>
        <translation>Create a vector</translation>
    </message>
    <message>
        <source>Начало и конец вектора совпадают!</source>
        <translation>The start and the end of the vector are the same!</translation>
    </message>
    <message>
        <source>Вид сверху</source>
        <translation>Top view</translation>
    </message>
    <message>
        <source>Вид спереди</source>
        <translation>Front view</translation>
    </message>
    <message>
        <source>Вид слева</source>
        <translation>Left view</translation>
    </message>
    <message>
        <source>Приблизить</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Влево</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Вправо</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Вверх</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Вниз</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Вперед - назад</source>
        <translation>Forward - back</translation>
    </message>
    <message>
        <source>Поворот детали</source>
        <translation>Turn the part</translation>
    </message>
    <message>
        <source>Параллельный сдвиг</source>
        <translation>Parallel shift</translation>
    </message>
    <message>
        <source>Рамка</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Исходный вид</source>
        <translation>Initial view</translation>
    </message>
    <message>
        <source>Запомнить вектор</source>
        <translation>Remember the vector</translation>
    </message>
    <message>
        <source>Перейти к...</source>
        <translation>Go to...</translation>
    </message>
    <message>
        <source>Фото...	F9</source>
        <translation>Photo...	F9</translation>
    </message>
    <message>
        <source>Копировать в буфер	Ctrl+C</source>
        <translation>Copy to clipboard	Ctrl+C</translation>
    </message>
    <message>
        <source>Копировать в файл...</source>
        <translation>Copy to file...</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Точка зрения (*.lvp)|*.lvp|All Files|*.*||</source>
        <translation>Viewpoint (*.lvp)|*.lvp|All Files|*.*||</translation>
    </message>
    <message>
        <source>Неверныйй формат файла векторов!</source>
        <translation>Invalid vector file format!</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Удалить все</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>Исходный вектор</source>
        <translation>Initial vector</translation>
    </message>
    <message>
        <source>Вперед/назад</source>
        <translation>Forward/back</translation>
    </message>
    <message>
        <source>Поворот головы</source>
        <translation>Turn the head</translation>
    </message>
    <message>
        <source>слишком много векторов</source>
        <translation>too many vectors</translation>
    </message>
    <message>
        <source>файл только для чтения</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1:
%2</source>
        <translation>Could not write the file %1:
%2</translation>
    </message>
    <message>
        <source>Для сцены не хватает одного из материалов!</source>
        <translation>One of the scene&apos;s materials is missing!</translation>
    </message>
    <message>
        <source>Работа с палитрой не предусмотрена</source>
        <translation>Palette displays are not supported</translation>
    </message>
    <message>
        <source>Тип движения</source>
        <translation>Movement</translation>
    </message>
    <message>
        <source>Обход по сцене    </source>
        <translation>Walk through the scene    </translation>
    </message>
    <message>
        <source>Вращение детали    </source>
        <translation>Turn the part    </translation>
    </message>
    <message>
        <source>Вращать вокруг:</source>
        <translation>Turn around:</translation>
    </message>
    <message>
        <source>Начала координат  </source>
        <translation>The origin  </translation>
    </message>
    <message>
        <source>Конца вектора  </source>
        <translation>The end of the vector  </translation>
    </message>
    <message>
        <source>Центра габаритов   </source>
        <translation>The centre of the bounds   </translation>
    </message>
    <message>
        <source>Шаг:</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>При указании X</source>
        <translation>When pointing X</translation>
    </message>
    <message>
        <source>Угол поворота:</source>
        <translation>Turn angle:</translation>
    </message>
    <message>
        <source>Вид:</source>
        <translation>View:</translation>
    </message>
    <message>
        <source>По вектору</source>
        <translation>Along the vector</translation>
    </message>
    <message>
        <source>Спереди</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Сзади</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Слева</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Справа</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Сверху</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Снизу</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Диметрия</source>
        <translation>Dimetric</translation>
    </message>
    <message>
        <source>Щёлкните объект, чтобы скрыть его. Esc — отмена</source>
        <translation>Click an object to hide it. Esc cancels</translation>
    </message>
    <message>
        <source>Щёлкните объект, чтобы залить его. Esc — отмена</source>
        <translation>Click an object to fill it. Esc cancels</translation>
    </message>
    <message>
        <source>Щёлкните объект, чтобы взять его образец. Esc — отмена</source>
        <translation>Click an object to take its sample. Esc cancels</translation>
    </message>
    <message>
        <source>О приложении</source>
        <translation>About</translation>
    </message>
    <message>
        <source>%1 (Просмотр моделей)</source>
        <translation>%1 (Model viewer)</translation>
    </message>
    <message>
        <source>Создано: %1</source>
        <translation>Created: %1</translation>
    </message>
    <message>
        <source>Распространяется по лицензии MIT</source>
        <translation>Distributed under the MIT licence</translation>
    </message>
    <message>
        <source>Сайт программы</source>
        <translation>Program website</translation>
    </message>
    <message>
        <source>Изображение сцены</source>
        <translation>Scene picture</translation>
    </message>
    <message>
        <source>Разделитель</source>
        <translation>Splitter</translation>
    </message>
    <message>
        <source>Панель</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Сцена</source>
        <translation>Scene</translation>
    </message>
    <message>
        <source>Сцены</source>
        <translation>Scenes</translation>
    </message>
    <message>
        <source>Загрузка сцены</source>
        <translation>Loading the scene</translation>
    </message>
    <message>
        <source>Строка состояния</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>Главное меню</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>Основа изображений сцен</source>
        <translation>Base of the scene pictures</translation>
    </message>
    <message>
        <source>Трёхмерная графика в окне недоступна: изображение рисуется в памяти</source>
        <translation>3D graphics in the window are unavailable: the picture is drawn in memory</translation>
    </message>
    <message>
        <source>Режим изображения</source>
        <translation>Drawing mode</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>&amp;Открыть...	Ctrl+O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>Открыть сцену
Открыть</source>
        <translation>Open a scene
Open</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Закрыть сцену
Закрыть</source>
        <translation>Close the scene
Close</translation>
    </message>
    <message>
        <source>Сохранить &amp;как...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <source>Сохранить сцену с другим именем
Сохранить как</source>
        <translation>Save the scene under another name
Save as</translation>
    </message>
    <message>
        <source>Записать &amp;среду сцены...</source>
        <translation>Write the scene &amp;environment...</translation>
    </message>
    <message>
        <source>Восстановление среды сцены
Восстановить среду</source>
        <translation>Restoring the scene environment
Restore the environment</translation>
    </message>
    <message>
        <source>Прочитать с&amp;реду сцены...</source>
        <translation>Read the scene e&amp;nvironment...</translation>
    </message>
    <message>
        <source>Открыть эту сцену</source>
        <translation>Open this scene</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Выход из приложения
Выходt</source>
        <translation>Quit the application
Exit</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Копировать в буфер</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>Копировать изображение сцены в буфер обмена
Копировать в буфер</source>
        <translation>Copy the scene picture to the clipboard
Copy to clipboard</translation>
    </message>
    <message>
        <source>Записать изображение сцены в файл PNG
Копировать в файл</source>
        <translation>Write the scene picture to a PNG file
Copy to file</translation>
    </message>
    <message>
        <source>&amp;Библиотека</source>
        <translation>&amp;Library</translation>
    </message>
    <message>
        <source>Библиотека</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>&amp;Присоединить материалы...</source>
        <translation>&amp;Attach materials...</translation>
    </message>
    <message>
        <source>Присоединить к сцене библиотеку матариалов
Присоединить материалы</source>
        <translation>Attach a material library to the scene
Attach materials</translation>
    </message>
    <message>
        <source>&amp;Редактировать библиотеку...</source>
        <translation>&amp;Edit the library...</translation>
    </message>
    <message>
        <source>Редактировать текущую библиотеку материалов
Редактировать библиотеку</source>
        <translation>Edit the current material library
Edit the library</translation>
    </message>
    <message>
        <source>&amp;Отключить</source>
        <translation>&amp;Detach</translation>
    </message>
    <message>
        <source>Отключить использование библиотеки матариалов
Отключить</source>
        <translation>Stop using the material library
Detach</translation>
    </message>
    <message>
        <source>Редактировать &amp;другую библиотеку...</source>
        <translation>Edit an&amp;other library...</translation>
    </message>
    <message>
        <source>Редактировать существующую библиотеку материалов
Редактировать</source>
        <translation>Edit an existing material library
Edit</translation>
    </message>
    <message>
        <source>Камера</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Запоминание текущего положения камеры
Запомнить вектор</source>
        <translation>Remember the current camera position
Remember the vector</translation>
    </message>
    <message>
        <source>Сектор камеры...</source>
        <translation>Camera field of view...</translation>
    </message>
    <message>
        <source>Изменение параметров сектора обзора камеры
Сектор камеры</source>
        <translation>Change the camera field of view
Camera field of view</translation>
    </message>
    <message>
        <source>Фото...</source>
        <translation>Photo...</translation>
    </message>
    <message>
        <source>Фотореалистичное изображение сцены
Фото</source>
        <translation>Photorealistic picture of the scene
Photo</translation>
    </message>
    <message>
        <source>Панель заливки</source>
        <translation>Fill panel</translation>
    </message>
    <message>
        <source>Скрыть-показать панель заливки
Панель заливки</source>
        <translation>Hide or show the fill panel
Fill panel</translation>
    </message>
    <message>
        <source>Панель настройки</source>
        <translation>Settings panel</translation>
    </message>
    <message>
        <source>Скрыть-показать панель инструментов настройки
Панель настройки</source>
        <translation>Hide or show the settings panel
Settings panel</translation>
    </message>
    <message>
        <source>&amp;Окно</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>Окно</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help topics</translation>
    </message>
    <message>
        <source>Наличие расширителей</source>
        <translation>Available extensions</translation>
    </message>
    <message>
        <source>О Q8Orvi...</source>
        <translation>About Q8Orvi...</translation>
    </message>
    <message>
        <source>Кратко о приложении
О приложении</source>
        <translation>About the application in brief
About</translation>
    </message>
    <message>
        <source>&amp;О Q8Orvi...</source>
        <translation>&amp;About Q8Orvi...</translation>
    </message>
    <message>
        <source>Следующая сцена	Ctrl+Tab</source>
        <translation>Next scene	Ctrl+Tab</translation>
    </message>
    <message>
        <source>Предыдущая сцена	Ctrl+Shift+Tab</source>
        <translation>Previous scene	Ctrl+Shift+Tab</translation>
    </message>
    <message>
        <source>Другие меню</source>
        <translation>More menus</translation>
    </message>
    <message>
        <source>Загрузка %1</source>
        <translation>Loading %1</translation>
    </message>
    <message>
        <source>Окно сцены</source>
        <translation>Scene window</translation>
    </message>
    <message>
        <source>Меню окна сцены</source>
        <translation>Scene window menu</translation>
    </message>
    <message>
        <source>Редактировать библиотеку материалов</source>
        <translation>Edit a material library</translation>
    </message>
    <message>
        <source>Открыть сцену</source>
        <translation>Open a scene</translation>
    </message>
    <message>
        <source>Справка не найдена:
%1</source>
        <translation>Help not found:
%1</translation>
    </message>
    <message>
        <source>Справка Q8Orvi</source>
        <translation>Q8Orvi Help</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Вид сцены</source>
        <translation>Scene view</translation>
    </message>
    <message>
        <source>Трехмерный вид открытой сцены</source>
        <translation>Three-dimensional view of the open scene</translation>
    </message>
    <message>
        <source>Текст справки</source>
        <translation>Help text</translation>
    </message>
    <message>
        <source>Фото</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Фотореалистичное изображение сцены</source>
        <translation>Photorealistic picture of the scene</translation>
    </message>
    <message>
        <source>Ход работы</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Проходы</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>Ширина</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Размер:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Снять заново</source>
        <translation>Take again</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Сохранить...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Проходов: %1</source>
        <translation>Passes: %1</translation>
    </message>
    <message>
        <source>Текст сообщения</source>
        <translation>Message text</translation>
    </message>
    <message>
        <source>Кнопки</source>
        <translation>Buttons</translation>
    </message>
    <message>
        <source>Контекстное меню</source>
        <translation>Context menu</translation>
    </message>
    <message>
        <source>Копировать в файл</source>
        <translation>Copy to file</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Материал</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Образец</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>Получение образца</source>
        <translation>Take a sample</translation>
    </message>
    <message>
        <source>Отмена заливки</source>
        <translation>Undo fill</translation>
    </message>
    <message>
        <source>Скрыть</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Отмена скрытия</source>
        <translation>Undo hide</translation>
    </message>
    <message>
        <source>Показать все</source>
        <translation>Show all</translation>
    </message>
    <message>
        <source>Образец:</source>
        <translation>Sample:</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Материалы</source>
        <translation>Materials</translation>
    </message>
    <message>
        <source>Отмена заливки: %1</source>
        <translation>Undo fill: %1</translation>
    </message>
    <message>
        <source>Отмена скрытия: %1</source>
        <translation>Undo hide: %1</translation>
    </message>
    <message>
        <source>поворот камеры: левее - правее</source>
        <translation>camera turn: left - right</translation>
    </message>
    <message>
        <source>поворот камеры: ниже - выше</source>
        <translation>camera turn: down - up</translation>
    </message>
    <message>
        <source>Библиотека материалов</source>
        <translation>Material library</translation>
    </message>
    <message>
        <source>Изображения</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Движение</source>
        <translation>Movement</translation>
    </message>
    <message>
        <source>Заливка</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Удалить</source>
        <comment>zoom out</comment>
        <translation>Zoom out</translation>
    </message>
</context>
</TS>
