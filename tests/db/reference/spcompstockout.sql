-- Items out of stock across the company or a department (with its sub-departments): items kept at some
-- location of the scope whose stock there adds up to nothing or less. Parameters: :strcategory (comma-joined
-- category ids, empty for all), :intdeptID (0 = whole company).
WITH RECURSIVE dept(id) AS (
    SELECT DepartmentID FROM aDepartmentMaster WHERE DepartmentID = coalesce(CAST(:intdeptID AS INTEGER), 0)
    UNION SELECT d.DepartmentID FROM aDepartmentMaster d JOIN dept ON d.ParentDepartmentID = dept.id
),
kept AS (
    SELECT d.ItemID, s.DepartmentID FROM aShopItemDetail d JOIN aShops s ON s.ShopID = d.ShopID
    UNION SELECT d.ItemID, g.DepartmentID FROM aGodownDetail d JOIN aGodown g ON g.GodownID = d.GodownID
),
stock AS (
    SELECT l.ItemID, coalesce(s.DepartmentID, g.DepartmentID) AS DepartmentID, l.Stock
    FROM vwLocationStock l
    LEFT JOIN aShops s ON l.LocationType = 'S' AND s.ShopID = l.LocationID
    LEFT JOIN aGodown g ON l.LocationType = 'G' AND g.GodownID = l.LocationID
)
SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription, i.Active,
       i.ReorderLevel, coalesce((SELECT sum(st.Stock) FROM stock st WHERE st.ItemID = i.ItemID
                                 AND (coalesce(CAST(:intdeptID AS INTEGER), 0) <= 0 OR st.DepartmentID IN (SELECT id FROM dept))), 0)
           AS Stock
FROM aItem i
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
WHERE i.ItemID IN (SELECT ItemID FROM kept WHERE coalesce(CAST(:intdeptID AS INTEGER), 0) <= 0 OR DepartmentID IN (SELECT id FROM dept))
  AND (coalesce(:strcategory, '') = '' OR ',' || :strcategory || ',' LIKE '%,' || i.ItemCategoryID || ',%')
  AND coalesce((SELECT sum(st.Stock) FROM stock st WHERE st.ItemID = i.ItemID
                AND (coalesce(CAST(:intdeptID AS INTEGER), 0) <= 0 OR st.DepartmentID IN (SELECT id FROM dept))), 0) <= 0
ORDER BY c.CategoryNameDescription, i.ItemCode
