-- Parameters arrive as texts from the report request, so ids are cast before they are compared.
-- Current stock and value per item of a shop, a godown, a department (with its sub-departments) or the
-- whole company. Parameters: :intCompanyId, :intDepartmentId (0 = whole company), :intShopId, :intGodownId
-- (0 = not restricted to that location).
WITH RECURSIVE dept(id) AS (
    SELECT DepartmentID FROM aDepartmentMaster WHERE DepartmentID = coalesce(CAST(:intDepartmentId AS INTEGER), 0)
    UNION SELECT d.DepartmentID FROM aDepartmentMaster d JOIN dept ON d.ParentDepartmentID = dept.id
),
scope AS (
    SELECT l.ItemID, l.Stock, l.Value
    FROM vwLocationStock l
    LEFT JOIN aShops s ON l.LocationType = 'S' AND s.ShopID = l.LocationID
    LEFT JOIN aGodown g ON l.LocationType = 'G' AND g.GodownID = l.LocationID
    WHERE (coalesce(CAST(:intShopId AS INTEGER), 0) > 0 AND l.LocationType = 'S' AND l.LocationID = CAST(:intShopId AS INTEGER))
       OR (coalesce(CAST(:intGodownId AS INTEGER), 0) > 0 AND l.LocationType = 'G' AND l.LocationID = CAST(:intGodownId AS INTEGER))
       OR (coalesce(CAST(:intShopId AS INTEGER), 0) <= 0 AND coalesce(CAST(:intGodownId AS INTEGER), 0) <= 0
           AND coalesce(s.CompanyID, g.CompanyID) = CAST(:intCompanyId AS INTEGER)
           AND (coalesce(CAST(:intDepartmentId AS INTEGER), 0) <= 0 OR coalesce(s.DepartmentID, g.DepartmentID) IN (SELECT id FROM dept)))
)
SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription,
       i.DID AS did, d.DName, sum(sc.Stock) AS Stock, sum(sc.Value) AS Value,
       CASE WHEN sum(sc.Stock) <> 0 THEN sum(sc.Value) / sum(sc.Stock) ELSE 0 END AS AverageCost
FROM scope sc
JOIN aItem i ON i.ItemID = sc.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
LEFT JOIN aDistributorMaster d ON d.DID = i.DID
GROUP BY i.ItemID, c.ItemCategoryID, d.DID
HAVING sum(sc.Stock) <> 0
ORDER BY c.CategoryNameDescription, i.ItemCode
